#pragma once
// A band of output rows as the frame is composed, drawn straight into the frame's bytes: each
// pixel holds what an 8-bit sRGB target stores (sRGB colour, linear alpha, straight), and blends
// compute in linear light from it.
#include <array>
#include <cstdint>
#include <span>

#include "engine/color.hpp"
#include "render/cpu/srgb_encoding.hpp"

namespace korvel::cpu {

using Linear = float __attribute__((vector_size(16)));  // r, g, b, a

inline Linear linear_of(const Color& c) { return Linear{c.r, c.g, c.b, c.a}; }

// 8-bit sRGB bytes of a linear value (alpha stored linearly); saturating, NaN gives 0.
inline void encode_pixel(Linear p, const SrgbTable& table, std::uint8_t* bytes) {
    using Lanes = std::int32_t __attribute__((vector_size(16)));
    const Linear zero{0, 0, 0, 0}, one{1, 1, 1, 1};
    const Linear scale{kEncodingSteps, kEncodingSteps, kEncodingSteps, 255.0f};
    p = p >= zero ? p : zero;
    p = p > one ? one : p;
    const Lanes steps = __builtin_convertvector(p * scale + 0.5f, Lanes);
    bytes[0] = table[steps[0]];
    bytes[1] = table[steps[1]];
    bytes[2] = table[steps[2]];
    bytes[3] = static_cast<std::uint8_t>(steps[3]);
}

// A pixel as the target stores it, in the frame's byte order: r, g, b (sRGB), alpha (linear).
using StoredPixel = std::array<std::uint8_t, 4>;

// Stored pixels to linear light and back. Blends on the GPU read back the stored bytes, so each
// blend here starts from them too and uniform regions come out the same.
struct PixelCodec {
    const SrgbTable& encoding = srgb_table();
    const SrgbDecoding& decoding = srgb_decoding();

    Linear load(StoredPixel p) const {
        return Linear{decoding[p[0]], decoding[p[1]], decoding[p[2]], static_cast<float>(p[3]) / 255.0f};
    }
    StoredPixel store(Linear p) const {
        StoredPixel bytes;
        encode_pixel(p, encoding, bytes.data());
        return bytes;
    }
};

// Blends a source whose sub-samples were averaged: `weighted` is the mean of colour x alpha (its
// alpha lane the mean alpha), and `alpha` that mean alpha. Straight alpha, as the GPU blends:
// colour src x a + dst x (1 - a), alpha a + dst x (1 - a).
inline void blend_weighted(StoredPixel& pixel, Linear weighted, float alpha, const PixelCodec& codec) {
    pixel = codec.store(weighted + codec.load(pixel) * (1.0f - alpha));
}

class BandCanvas {
public:
    explicit BandCanvas(std::uint32_t width) : width_(width) {}

    void set_background(const Color& background);

    // Starts the band of `rows` rows from output row `top` in `out` (the frame's bytes for these
    // rows), filled with the background.
    void begin(int top, int rows, std::span<std::uint8_t> out);
    int top() const { return top_; }
    int rows() const { return rows_; }

    // The pixels of output row `row` (inside the band).
    StoredPixel* row(int row) const { return pixels_ + static_cast<std::size_t>(row - top_) * width_; }

private:
    std::uint32_t width_;
    StoredPixel background_{};
    StoredPixel* pixels_ = nullptr;
    int top_ = 0, rows_ = 0;
};

}  // namespace korvel::cpu
