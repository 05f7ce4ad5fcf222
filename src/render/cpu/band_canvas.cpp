#include "render/cpu/band_canvas.hpp"

#include <algorithm>
#include <cstring>

namespace korvel::cpu {

BandCanvas::BandCanvas(std::uint32_t width, std::uint32_t max_rows)
    : width_(width), pixels_(std::size_t{width} * max_rows), spans_(max_rows) {}

void BandCanvas::set_background(const Color& background) {
    const SrgbTable& table = srgb_table();
    const std::uint8_t bytes[4]{encode_srgb(table, background.r), encode_srgb(table, background.g),
                                encode_srgb(table, background.b), encode_alpha(background.a)};
    std::memcpy(background_bytes_, bytes, 4);
    // The cleared target holds the background as 8-bit sRGB; what is drawn over it blends with
    // that stored value, so uniform translucent regions come out as on the GPU.
    const SrgbDecoding& decoding = srgb_decoding();
    background_ = Linear{decoding[bytes[0]], decoding[bytes[1]], decoding[bytes[2]], static_cast<float>(bytes[3]) / 255.0f};
}

void BandCanvas::begin(int top, int rows) {
    top_ = top;
    rows_ = rows;
    std::fill(spans_.begin(), spans_.begin() + rows, Span{});
}

Linear* BandCanvas::row_to_draw(int row, int left, int right) {
    Linear* pixels = pixels_.data() + static_cast<std::size_t>(row - top_) * width_;
    Span& span = spans_[row - top_];
    if (span.left == span.right) {
        std::fill(pixels + left, pixels + right, background_);
        span = {left, right};
    } else {
        if (left < span.left) std::fill(pixels + left, pixels + span.left, background_);
        if (right > span.right) std::fill(pixels + span.right, pixels + right, background_);
        span = {std::min(left, span.left), std::max(right, span.right)};
    }
    return pixels;
}

void BandCanvas::encode(std::span<std::uint8_t> out, const SrgbTable& table) const {
    const auto fill_background = [&](std::uint8_t* bytes, int count) {
        for (int x = 0; x < count; ++x) std::memcpy(bytes + 4 * x, background_bytes_, 4);
    };
    for (int r = 0; r < rows_; ++r) {
        std::uint8_t* bytes = out.data() + std::size_t{4} * width_ * r;
        const Span span = spans_[r];
        fill_background(bytes, span.left);
        const Linear* pixels = pixels_.data() + static_cast<std::size_t>(r) * width_;
        for (int x = span.left; x < span.right; ++x) encode_pixel(pixels[x], table, bytes + 4 * x);
        fill_background(bytes + 4 * span.right, static_cast<int>(width_) - span.right);
    }
}

}  // namespace korvel::cpu
