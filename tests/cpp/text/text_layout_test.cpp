// The embedded font's facts and the one-line layout built from them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "text/text_layout.hpp"

namespace korvel::text {
namespace {

// Ascender to descender of DejaVu Sans, in font units: at this pixel height a font unit is a pixel.
constexpr float kUnitScalePx = 2384.0f;

// These three values fix every later expectation: the layouts below scale 1901 and 483 by px /
// 2384.
TEST(Font, Metrics) {
    const Font font = Font::embedded();
    const FontMetrics metrics = font.metrics();
    EXPECT_EQ(metrics.units_per_em, 2048);
    EXPECT_EQ(metrics.ascender, 1901);
    EXPECT_EQ(metrics.descender, -483);
}

TEST(Font, GlyphsAndAdvances) {
    const Font font = Font::embedded();
    struct Case {
        char32_t character;
        bool mapped;
        std::int32_t advance;
        bool has_outline;
    };
    // Unmapped characters, including line feed, tab and private use, get kMissingGlyph, whose
    // advance of 1229 and outline belong to the missing-glyph box. Space is mapped but has no
    // outline, so a real glyph need not draw anything.
    const Case cases[] = {
        {U'A', true, 1401, true},       {U' ', true, 651, false},
        {U'\n', false, 1229, true},     {U'\t', false, 1229, true},
        {U'\uE000', false, 1229, true},  // private use, not in the font
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<std::uint32_t>(c.character));
        const GlyphId glyph = font.glyph_for(c.character);
        EXPECT_EQ(glyph != kMissingGlyph, c.mapped);
        EXPECT_EQ(font.advance(glyph), c.advance);
        EXPECT_EQ(font.outline(glyph).has_value(), c.has_outline);
    }
}

TEST(TextLayout, OneLineOfAdvances) {
    const Font font = Font::embedded();
    // At px = 2384 the scale is exactly 1, so width and height are sums of font units with no
    // rounding: the height is 1901 + 483.
    const TextLayout a = layout_text(font, "A", kUnitScalePx);
    EXPECT_EQ(a.scale, 1.0);
    EXPECT_EQ(a.ascent, 1901.0);
    EXPECT_EQ(a.width, 1401u);
    EXPECT_EQ(a.height, 2384u);

    // A line feed is a missing-glyph box on the same line.
    const TextLayout three = layout_text(font, "A\nA", kUnitScalePx);
    // pen_x accumulates advances: the second glyph starts after A's 1401, the third after 1401 +
    // 1229. The width is the last pen_x plus that glyph's advance, and the height stays one line
    // because nothing wraps.
    ASSERT_EQ(three.glyphs.size(), 3u);
    EXPECT_EQ(three.glyphs[1].glyph, kMissingGlyph);
    EXPECT_EQ(three.glyphs[1].pen_x, 1401.0);
    EXPECT_EQ(three.glyphs[2].pen_x, 1401.0 + 1229.0);
    EXPECT_EQ(three.width, 1401u + 1229u + 1401u);
    EXPECT_EQ(three.height, a.height);
}

TEST(TextLayout, SizesRoundUpToWholePixels) {
    const Font font = Font::embedded();
    // At 48 px the scale is 48 / 2384, so two spaces of 1302 units measure about 26.2 px, which
    // rounds up to 27. The ascent stays an unrounded double.
    const TextLayout spaces = layout_text(font, "  ", 48.0f);
    const double scale = 48.0 / 2384.0;
    EXPECT_EQ(spaces.width, static_cast<std::uint32_t>(std::ceil(2 * 651 * scale)));
    EXPECT_EQ(spaces.height, static_cast<std::uint32_t>(std::ceil(1901 * scale + 483 * scale)));
    EXPECT_EQ(spaces.ascent, 1901 * scale);
}

TEST(TextLayout, NothingToDraw) {
    const Font font = Font::embedded();
    struct Case {
        std::string content;
        float px;
    };
    const Case cases[] = {
        {"", 48.0f},
        {"A", 0.0f},
        {"A", -10.0f},
        {"A", std::numeric_limits<float>::quiet_NaN()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.content << "\" at " << c.px);
        // Empty text and a zero, negative or NaN pixel size all give an empty layout rather than
        // an error. The NaN case shows that a size failing every comparison is rejected too.
        EXPECT_TRUE(layout_text(font, c.content, c.px).empty());
    }
}

TEST(TextLayout, OneGlyphPerCharacter) {
    const Font font = Font::embedded();
    // The UTF-8 input decodes each two-byte é to one code point, so three characters give three
    // glyphs, and equal characters share a glyph id.
    const TextLayout layout = layout_text(font, "\xC3\xA9t\xC3\xA9", 48.0f);  // "été"
    ASSERT_EQ(layout.glyphs.size(), 3u);
    EXPECT_EQ(layout.glyphs[0].glyph, font.glyph_for(U'\u00E9'));
    EXPECT_EQ(layout.glyphs[2].glyph, layout.glyphs[0].glyph);
}

}  // namespace
}  // namespace korvel::text
