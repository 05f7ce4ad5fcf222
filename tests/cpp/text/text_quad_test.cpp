// Quad placement: the bitmap maps one-to-one onto pixels of the double-size target, where a
// scene unit spans m pixels.
#include <gtest/gtest.h>

#include "text/text_quad.hpp"

namespace korvel::text {
namespace {

void expect_quad(const TextQuad& quad, float left, float top, float right, float bottom) {
    const TextQuad expected{{{left, top, 0, 0}, {right, top, 1, 0}, {right, bottom, 1, 1}, {left, bottom, 0, 1}}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(testing::Message() << "corner " << i);
        EXPECT_FLOAT_EQ(quad[i].x, expected[i].x);
        EXPECT_FLOAT_EQ(quad[i].y, expected[i].y);
        EXPECT_EQ(quad[i].u, expected[i].u);
        EXPECT_EQ(quad[i].v, expected[i].v);
    }
}

TEST(TextQuad, PixelHeightIsSizeTimesShorterSide) {
    EXPECT_EQ(pixel_height(0.5f, 720), 360.0f);
    EXPECT_EQ(pixel_height(1.0f, 2384), 2384.0f);
}

TEST(TextQuad, AnchorsPlaceTheCorners) {
    // A 100 x 50 bitmap with m = 100 is a quad of 1 x 0.5 scene units; (x, y) = (0.25, -0.5).
    struct Case {
        std::uint8_t anchor;
        float left, top;
    };
    const Case cases[] = {
        {0, -0.25f, -0.25f},  // centred both ways
        {1, 0.25f, -0.5f},    // top-left corner at (x, y)
        {2, -0.75f, -0.5f},   // top-right
        {3, 0.25f, 0.0f},     // bottom-left
        {4, -0.75f, 0.0f},    // bottom-right
        {9, -0.25f, -0.25f},  // unknown anchors centre
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "anchor " << int{c.anchor});
        expect_quad(place_text_quad(0.25f, -0.5f, c.anchor, 100, 50, 100), c.left, c.top, c.left + 1.0f, c.top - 0.5f);
    }
}

TEST(TextQuad, WindowQuadCoversItsPixelsOnly) {
    // Columns 10 .. 30 and rows 5 .. 15 of a bitmap whose top-left corner is at (-1, 1), m = 100.
    expect_quad(window_quad({-1.0f, 1.0f}, {10, 5, 20, 10}, 100), -0.9f, 0.95f, -0.7f, 0.85f);
    // The whole window is the bitmap's own quad, to the bit.
    const TextQuad whole = place_text_quad(0.3f, 0.1f, 0, 77, 31, 720);
    EXPECT_EQ(window_quad({whole[0].x, whole[0].y}, {0, 0, 77, 31}, 720)[2].x, whole[2].x);
}

}  // namespace
}  // namespace korvel::text
