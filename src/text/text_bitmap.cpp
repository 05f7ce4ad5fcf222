/*
 * Rasterises a laid-out line into straight-alpha RGBA bytes. rasterize_window clears the window's
 * bytes, then takes each placed glyph in layout order, clips its outline's pixel box to the
 * window, asks outline_coverage for that box's coverage, and writes the colour and a
 * coverage-scaled alpha into every pixel of the box. rasterize_text lays the text out first and
 * then rasterises the whole layout as one window. Where boxes overlap, the later glyph's bytes
 * replace the earlier ones.
 */
#include "text/text_bitmap.hpp"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <optional>

#include "text/glyph_coverage.hpp"

namespace korvel::text {
namespace {

// The pixel box of a glyph's outline bounds at its place, clipped to `window`; nothing when
// they do not meet.
std::optional<PixelBox> clipped_glyph_box(const FT_BBox& bounds, const TextLayout& layout, const PlacedGlyph& glyph,
                                          const PixelWindow& window) {
    const double window_left = window.left;
    const double window_top = window.top;
    // Outline bounds are in font units with y up. Scaling them and adding pen_x gives pixel
    // columns, and ascent minus y times scale gives rows counted down from the top. Floor and ceil
    // widen the box to whole pixels: with pen_x 10, xMin 50 and scale 0.02 the left edge is
    // floor(11) = 11.
    const double left = std::max(std::floor(glyph.pen_x + bounds.xMin * layout.scale), window_left);
    const double right = std::min(std::ceil(glyph.pen_x + bounds.xMax * layout.scale), window_left + window.width);
    const double top = std::max(std::floor(layout.ascent - bounds.yMax * layout.scale), window_top);
    const double bottom = std::min(std::ceil(layout.ascent - bounds.yMin * layout.scale), window_top + window.height);
    // Written so that NaN (from a non-finite size) also leaves the glyph out.
    if (!(left < right && top < bottom)) return std::nullopt;
    // Each edge has already been clamped into the window, so all four values lie within u32 window
    // bounds and the casts cannot overflow.
    return PixelBox{static_cast<std::int64_t>(left), static_cast<std::int64_t>(top),
                    static_cast<std::int64_t>(right), static_cast<std::int64_t>(bottom)};
}

}  // namespace

PixelWindow whole_layout(const TextLayout& layout) { return {0, 0, layout.width, layout.height}; }

std::uint8_t saturating_byte(float value) {
    if (!(value > 0.0f)) return 0;
    if (value >= 255.0f) return 255;
    return static_cast<std::uint8_t>(value);
}

TextBitmap rasterize_window(const Font& font, const TextLayout& layout, const Color& color, const PixelWindow& window) {
    // The window must lie inside the layout. The sums are taken in 64 bits so they cannot wrap.
    assert(std::uint64_t{window.left} + window.width <= layout.width);
    assert(std::uint64_t{window.top} + window.height <= layout.height);
    TextBitmap bitmap{window.width, window.height, {}};
    // An empty window returns the 0 x 0 bitmap, not one with only a width or only a height set.
    if (bitmap.empty()) return {};
    // Every pixel starts as transparent black, four bytes each. The byte count is computed in
    // size_t so the product of the two u32 sides does not wrap.
    bitmap.rgba.assign(std::size_t{4} * window.width * window.height, 0);
    const std::array<std::uint8_t, 3> rgb{saturating_byte(color.r * 255.0f), saturating_byte(color.g * 255.0f),
                                          saturating_byte(color.b * 255.0f)};
    for (const PlacedGlyph& glyph : layout.glyphs) {
        const std::optional<GlyphOutline> outline = font.outline(glyph.glyph);
        // A glyph for which the font gives no outline draws nothing and leaves its pixels
        // untouched.
        if (!outline) continue;
        const std::optional<PixelBox> box = clipped_glyph_box(outline->bounds, layout, glyph, window);
        if (!box) continue;
        const std::vector<std::uint8_t> coverage =
            outline_coverage(font.library(), *outline, layout.scale, glyph.pen_x, layout.ascent, *box);
        const std::uint8_t* covered = coverage.data();
        // Box columns and rows are in layout pixels. Subtracting the window's left and top edges
        // turns them into bitmap columns and rows.
        const auto first_column = static_cast<std::size_t>(box->left - window.left);
        for (std::int64_t row = box->top; row < box->bottom; ++row) {
            std::uint8_t* pixel =
                &bitmap.rgba[4 * (static_cast<std::size_t>(row - window.top) * window.width + first_column)];
            // The coverage holds the box row by row, width() bytes per row, so a single pointer
            // advanced once per pixel walks it in step with the bitmap writes.
            for (std::int64_t column = box->left; column < box->right; ++column, pixel += 4, ++covered) {
                std::copy(rgb.begin(), rgb.end(), pixel);
                // coverage x alpha x 255, with the rasteriser's coverage already in 0 .. 255
                pixel[3] = saturating_byte(static_cast<float>(*covered) * color.a);
            }
        }
    }
    return bitmap;
}

TextBitmap rasterize_text(const Font& font, std::string_view content, const Color& color, float px) {
    const TextLayout layout = layout_text(font, content, px);
    return rasterize_window(font, layout, color, whole_layout(layout));
}

}  // namespace korvel::text
