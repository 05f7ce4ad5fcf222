#pragma once
// One line of text placed in pixels: each character's glyph at its pen position, no kerning,
// shaping or line breaking (a line feed or tab draws the missing-glyph box).
#include <cstdint>
#include <string_view>
#include <vector>

#include "text/font.hpp"

namespace korvel::text {

struct PlacedGlyph {
    GlyphId glyph;
    double pen_x;  // pixels from the left edge to the glyph's origin
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    double scale = 0.0;   // pixels per font unit, both ways
    double ascent = 0.0;  // pixels from the top edge down to the baseline
    std::uint32_t width = 0;
    std::uint32_t height = 0;

    bool empty() const { return width == 0 || height == 0; }
};

// Lays `content` (UTF-8) out at pixel height `px`, the distance from ascender to descender.
// Empty content, or a size that rounds to no pixels, gives an empty layout.
TextLayout layout_text(const Font& font, std::string_view content, float px);

// ceil(value) as a pixel count: 0 for negative values and NaN, saturated at the u32 maximum.
std::uint32_t pixel_count(double value);

}  // namespace korvel::text
