#pragma once
// Text rasterised into RGBA bytes that carry both the colour and the glyph coverage.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/color.hpp"
#include "text/font.hpp"
#include "text/text_layout.hpp"

namespace korvel::text {

// width x height pixels of R, G, B, A bytes, rows from the top, straight (not premultiplied)
// alpha. The empty bitmap is 0 x 0.
struct TextBitmap {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return width == 0 || height == 0; }
};

// A rectangle of a layout's pixels: columns left .. left + width, rows top .. top + height.
struct PixelWindow {
    std::uint32_t left = 0;
    std::uint32_t top = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;

    bool empty() const { return width == 0 || height == 0; }
    friend bool operator==(const PixelWindow&, const PixelWindow&) = default;
};

// Every pixel of a layout.
PixelWindow whole_layout(const TextLayout& layout);

// A byte from a value meant to lie in 0 .. 255: truncated, saturated at 0 and 255 (NaN gives 0).
std::uint8_t saturating_byte(float value);

// The pixels of `window` (inside the layout) of the layout's text in `color`. Every pixel of a
// glyph's box (its outline's bounds widened to whole pixels) gets the colour's R, G, B bytes and
// A = coverage x alpha x 255; a later glyph's box replaces what an earlier one wrote. Pixels in
// no box stay transparent black.
TextBitmap rasterize_window(const Font& font, const TextLayout& layout, const Color& color, const PixelWindow& window);

// The whole text, as the layout of `content` at pixel height `px` gives it.
TextBitmap rasterize_text(const Font& font, std::string_view content, const Color& color, float px);

}  // namespace korvel::text
