#pragma once
// Anti-aliased coverage of one glyph outline by exact area: each pixel holds the absolute value
// of the signed area accumulated over it, capped at full (255).
#include <cstdint>
#include <vector>

#include "text/font.hpp"

namespace korvel::text {

// Whole pixels [left, right) x [top, bottom), rows counted downwards.
struct PixelBox {
    std::int64_t left, top, right, bottom;

    std::int64_t width() const { return right - left; }
    std::int64_t height() const { return bottom - top; }
};

// The coverage of `outline` scaled by `scale` pixels per font unit, flipped so that y grows
// downwards, with its origin at (origin_x, baseline_y), in the pixels of `box` (row by row from
// the top; parts of the outline outside the box are clipped).
std::vector<std::uint8_t> outline_coverage(FT_Library library, const GlyphOutline& outline, double scale,
                                           double origin_x, double baseline_y, const PixelBox& box);

}  // namespace korvel::text
