/*
 * Places one line of text. layout_text scales font units so that the ascender-to-descender
 * distance spans px pixels, walks the UTF-8 scalars, and maps each one to a glyph at the running
 * pen position, advancing by the glyph's scaled advance. The layout is then sized with
 * pixel_count.
 */
#include "text/text_layout.hpp"

#include <cmath>
#include <limits>

#include "engine/utf8.hpp"

namespace korvel::text {

std::uint32_t pixel_count(double value) {
    const double rounded = std::ceil(value);
    if (!(rounded > 0.0)) return 0;
    constexpr auto kMax = std::numeric_limits<std::uint32_t>::max();
    return rounded >= static_cast<double>(kMax) ? kMax : static_cast<std::uint32_t>(rounded);
}

TextLayout layout_text(const Font& font, std::string_view content, float px) {
    if (content.empty()) return {};
    const FontMetrics metrics = font.metrics();
    TextLayout layout;
    // Example: px 20 with ascender 800 and descender -200 gives scale 0.02, ascent 16 and height
    // 16 + 4 = 20.
    layout.scale = static_cast<double>(px) / (metrics.ascender - metrics.descender);
    layout.ascent = metrics.ascender * layout.scale;
    double pen_x = 0.0;
    for (const char32_t character : unicode_scalars(content)) {
        const GlyphId glyph = font.glyph_for(character);
        layout.glyphs.push_back({glyph, pen_x});
        pen_x += font.advance(glyph) * layout.scale;
    }
    // Width and height are rounded up, so a partly covered last pixel still counts.
    layout.width = pixel_count(pen_x);
    layout.height = pixel_count(layout.ascent - metrics.descender * layout.scale);
    return layout;
}

}  // namespace korvel::text
