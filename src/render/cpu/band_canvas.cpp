#include "render/cpu/band_canvas.hpp"

#include <algorithm>

namespace korvel::cpu {

void BandCanvas::set_background(const Color& background) {
    const SrgbTable& table = srgb_table();
    background_ = {encode_srgb(table, background.r), encode_srgb(table, background.g), encode_srgb(table, background.b),
                   encode_alpha(background.a)};
}

void BandCanvas::begin(int top, int rows, std::span<std::uint8_t> out) {
    top_ = top;
    rows_ = rows;
    // Stored pixels are bytes, so the frame's bytes can hold them as they are.
    static_assert(sizeof(StoredPixel) == 4 && alignof(StoredPixel) == 1);
    pixels_ = reinterpret_cast<StoredPixel*>(out.data());
    std::fill(pixels_, pixels_ + static_cast<std::size_t>(width_) * rows, background_);
}

}  // namespace korvel::cpu
