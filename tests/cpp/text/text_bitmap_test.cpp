// Text bitmaps: coverage from the glyph outlines, the byte rule for colour and alpha, and the
// order in which glyph boxes are written.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "text/text_bitmap.hpp"

namespace korvel::text {
namespace {

using Pixel = std::array<int, 4>;

// At this pixel height a font unit is a pixel, so glyph bounds are pixel edges.
constexpr float kUnitScalePx = 2384.0f;
constexpr int kBaselineRow = 1901;  // the ascender

Pixel pixel(const TextBitmap& bitmap, std::uint32_t x, std::uint32_t y) {
    const std::uint8_t* p = &bitmap.rgba[(std::size_t{y} * bitmap.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// The largest alpha in columns [x0, x1) and rows [y0, y1).
int max_alpha(const TextBitmap& bitmap, std::uint32_t x0, std::uint32_t x1, std::uint32_t y0, std::uint32_t y1) {
    int largest = 0;
    for (std::uint32_t y = y0; y < y1; ++y) {
        for (std::uint32_t x = x0; x < x1; ++x) largest = std::max(largest, pixel(bitmap, x, y)[3]);
    }
    return largest;
}

class TextBitmapTest : public testing::Test {
protected:
    const Font font_ = Font::embedded();
};

TEST_F(TextBitmapTest, CapitalAAtOnePixelPerFontUnit) {
    const TextBitmap a = rasterize_text(font_, "A", kWhite, kUnitScalePx);
    ASSERT_EQ(a.width, 1401u);
    ASSERT_EQ(a.height, 2384u);
    ASSERT_EQ(a.rgba.size(), 1401u * 2384u * 4u);
    // The outline spans x 16 .. 1384 and y 0 .. 1493 above the baseline, 1901 rows down.
    EXPECT_EQ(max_alpha(a, 16, 1384, kBaselineRow - 1, kBaselineRow), 255);       // standing on the baseline
    EXPECT_EQ(max_alpha(a, 0, 1401, kBaselineRow, 2384), 0);                      // nothing below it
    EXPECT_GT(max_alpha(a, 16, 1384, kBaselineRow - 1493, kBaselineRow - 1492), 0);  // the apex
    EXPECT_EQ(max_alpha(a, 0, 1401, 0, kBaselineRow - 1493), 0);
    // Outside the glyph's box nothing is written; inside, the colour is written even where
    // coverage is zero (the box's corners).
    EXPECT_EQ(pixel(a, 15, 1000), (Pixel{0, 0, 0, 0}));
    EXPECT_EQ(pixel(a, 1384, 1000), (Pixel{0, 0, 0, 0}));
    EXPECT_EQ(pixel(a, 16, kBaselineRow - 1493), (Pixel{255, 255, 255, 0}));
}

TEST_F(TextBitmapTest, ColourBytesAreTruncated) {
    // A full block covers its whole bitmap, so every pixel shows the byte rule at full coverage.
    struct Case {
        Color color;
        Pixel expected;
    };
    const Case cases[] = {
        {{1, 1, 1, 0.5f}, {255, 255, 255, 127}},
        {{0.5f, 0.2f, 0.999f, 1}, {127, 51, 254, 255}},
        {{0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.expected));
        const TextBitmap block = rasterize_text(font_, "\u2588", c.color, 24.0f);
        ASSERT_FALSE(block.empty());
        for (std::uint32_t y = 0; y < block.height; ++y) {
            for (std::uint32_t x = 0; x < block.width; ++x) ASSERT_EQ(pixel(block, x, y), c.expected) << x << "," << y;
        }
    }
}

TEST_F(TextBitmapTest, SaturatingByte) {
    struct Case {
        float value;
        int expected;
    };
    const Case cases[] = {{127.5f, 127}, {254.99f, 254}, {255.0f, 255}, {1e9f, 255},
                          {-3.0f, 0},    {0.99f, 0},     {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases) EXPECT_EQ(saturating_byte(c.value), c.expected) << c.value;
}

TEST_F(TextBitmapTest, SpacesAreATransparentBitmap) {
    const TextBitmap spaces = rasterize_text(font_, "   ", kWhite, 48.0f);
    EXPECT_EQ(spaces.width, static_cast<std::uint32_t>(std::ceil(3 * 651 * 48.0 / 2384)));
    EXPECT_GE(spaces.height, 48u);
    EXPECT_TRUE(std::all_of(spaces.rgba.begin(), spaces.rgba.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST_F(TextBitmapTest, EmptyContentIsTheEmptyBitmap) {
    const TextBitmap empty = rasterize_text(font_, "", kWhite, 48.0f);
    EXPECT_EQ(empty.width, 0u);
    EXPECT_EQ(empty.height, 0u);
    EXPECT_TRUE(empty.rgba.empty());
}

TEST_F(TextBitmapTest, UnmappedCharactersDrawTheHollowMissingGlyphBox) {
    // Glyph 0's outline spans x 102 .. 1126 and y -362 .. 1444.
    const TextBitmap line_feed = rasterize_text(font_, "\n", kWhite, kUnitScalePx);
    ASSERT_EQ(line_feed.width, 1229u);
    const std::uint32_t middle_row = kBaselineRow - (1444 - 362) / 2;
    EXPECT_EQ(pixel(line_feed, 614, middle_row)[3], 0);          // hollow
    EXPECT_EQ(max_alpha(line_feed, 102, 300, middle_row, middle_row + 1), 255);  // its left side
    EXPECT_GT(max_alpha(line_feed, 102, 1126, kBaselineRow, kBaselineRow + 362), 0);  // below the baseline
    for (const char* other : {"\t", "\xEE\x80\x80"}) {  // tab, U+E000
        EXPECT_EQ(rasterize_text(font_, other, kWhite, kUnitScalePx).rgba, line_feed.rgba) << other;
    }
}

TEST_F(TextBitmapTest, LaterGlyphBoxesReplaceEarlierOnes) {
    // The hook of "f" (box x 47 .. 760, advance 721) reaches into the box of "j" (x -37 .. 377
    // from 721). Above the baseline "j" has no ink there, so its box clears the hook.
    const TextBitmap f_alone = rasterize_text(font_, "f ", kWhite, kUnitScalePx);
    const TextBitmap fj = rasterize_text(font_, "fj", kWhite, kUnitScalePx);
    const std::uint32_t overlap_left = 721 - 37, overlap_right = 760, box_top = kBaselineRow - 1556;
    ASSERT_EQ(max_alpha(f_alone, overlap_left, overlap_right, box_top, kBaselineRow), 255);
    for (std::uint32_t y = box_top; y < kBaselineRow; ++y) {
        for (std::uint32_t x = overlap_left; x < overlap_right; ++x) {
            ASSERT_EQ(pixel(fj, x, y), (Pixel{255, 255, 255, 0})) << x << "," << y;
        }
    }
    // Left of the overlap the "f" is untouched.
    EXPECT_EQ(max_alpha(fj, 0, overlap_left, box_top, kBaselineRow), 255);
}

TEST_F(TextBitmapTest, WindowIsTheSamePixelsAsTheWholeBitmap) {
    // At an uneven scale glyphs straddle the window's edges, where clipping must not change coverage.
    const TextLayout layout = layout_text(font_, "Wij@", 37.3f);
    const TextBitmap whole = rasterize_window(font_, layout, kWhite, whole_layout(layout));
    const PixelWindow window{5, 3, 40, 30};
    const TextBitmap part = rasterize_window(font_, layout, kWhite, window);
    ASSERT_EQ(part.width, window.width);
    ASSERT_EQ(part.height, window.height);
    for (std::uint32_t y = 0; y < window.height; ++y) {
        for (std::uint32_t x = 0; x < window.width; ++x) {
            ASSERT_EQ(pixel(part, x, y), pixel(whole, x + window.left, y + window.top)) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace korvel::text
