#pragma once
// A band of output rows in linear light, straight alpha, as the frame is composed. Each row
// holds colour only over the span that something drew on (initialised from the background when
// first touched); the rest of the row is the background and is written from its encoded bytes.
#include <cstdint>
#include <span>
#include <vector>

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

// What an 8-bit sRGB target keeps of a linear value: blends on the GPU read back the stored
// bytes, so each blend here starts from them too and uniform regions come out the same.
struct StoredPrecision {
    const SrgbTable& encoding = srgb_table();
    const SrgbDecoding& decoding = srgb_decoding();

    Linear operator()(Linear p) const {
        std::uint8_t bytes[4];
        encode_pixel(p, encoding, bytes);
        return Linear{decoding[bytes[0]], decoding[bytes[1]], decoding[bytes[2]], static_cast<float>(bytes[3]) / 255.0f};
    }
};

// Blends a source whose sub-samples were averaged: `weighted` is the mean of colour x alpha (its
// alpha lane the mean alpha), and `alpha` that mean alpha. Straight alpha, as the GPU blends:
// colour src x a + dst x (1 - a), alpha a + dst x (1 - a).
inline void blend_weighted(Linear& pixel, Linear weighted, float alpha, const StoredPrecision& stored) {
    pixel = stored(weighted + pixel * (1.0f - alpha));
}

class BandCanvas {
public:
    BandCanvas(std::uint32_t width, std::uint32_t max_rows);

    void set_background(const Color& background);

    // Starts the band of `rows` rows from output row `top`, with nothing drawn.
    void begin(int top, int rows);
    int top() const { return top_; }
    int rows() const { return rows_; }

    // The pixels of output row `row` (inside the band), with columns [left, right) ready to draw on.
    Linear* row_to_draw(int row, int left, int right);

    // Writes the band's rows as sRGB bytes into `out` (the frame's bytes for these rows).
    void encode(std::span<std::uint8_t> out, const SrgbTable& table) const;

private:
    struct Span {
        int left = 0, right = 0;
    };

    std::uint32_t width_;
    Linear background_{};
    std::uint8_t background_bytes_[4]{};
    std::vector<Linear> pixels_;
    std::vector<Span> spans_;
    int top_ = 0, rows_ = 0;
};

}  // namespace korvel::cpu
