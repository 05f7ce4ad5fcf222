// Text items drawn by the renderer: each a textured quad of its bitmap, blended like meshes, in
// its place in the draw list. Frames are 64 x 32 (m = 32): an output pixel is 1/16 scene unit,
// so positions on that grid are exact, and the double-size target maps bitmap texels onto
// whole target pixels.
#include <gtest/gtest.h>

#include <string>

#include "engine/shape_record.hpp"
#include "render/pixel_frames.hpp"
#include "text/text_layout.hpp"

namespace korvel {
namespace {

constexpr std::uint32_t kWidth = 64, kHeight = 32, kShorter = 32;
// A full block: its outline reaches past three edges of its bitmap and almost to the fourth (the
// advance rounded up to whole pixels), so it covers the quad but for part of the last column.
const std::string kBlock = "\u2588";

TextItem text(std::string content, const Color& color, float x, float y, float size, Anchor anchor) {
    return {std::move(content), color, x, y, size, static_cast<std::uint8_t>(anchor)};
}

// A rectangle of output pixels, [left, right) x [top, bottom), possibly fractional.
struct Region {
    double left, top, right, bottom;
};

// Where a text item's quad lands in the output: its bitmap is w x h pixels of the double-size
// target, and (x, y) is scene position (x * m/2 + W/2, H/2 - y * m/2) in output pixels.
Region text_region(const TextItem& item) {
    const text::TextLayout layout = text::layout_text(text::Font::embedded(), item.content, item.size * kShorter);
    const double w = layout.width / 2.0, h = layout.height / 2.0;
    const double x = item.x * kShorter / 2.0 + kWidth / 2.0, y = kHeight / 2.0 - item.y * kShorter / 2.0;
    switch (static_cast<Anchor>(item.anchor)) {
        case Anchor::Center: return {x - w / 2, y - h / 2, x + w / 2, y + h / 2};
        case Anchor::TopLeft: return {x, y, x + w, y + h};
        case Anchor::TopRight: return {x - w, y, x, y + h};
        case Anchor::BottomLeft: return {x, y - h, x + w, y};
        case Anchor::BottomRight: return {x - w, y - h, x, y};
    }
    return {};
}

// Pixels more than a pixel inside `region` are `inside`; pixels wholly outside it are `outside`.
void expect_region(const Frame& frame, const Region& region, const Pixel& inside, const Pixel& outside,
                   int tolerance = 0) {
    int inside_count = 0;
    for (std::uint32_t y = 0; y < frame.height; ++y) {
        for (std::uint32_t x = 0; x < frame.width; ++x) {
            const bool within =
                x >= region.left + 1 && x + 2 <= region.right && y >= region.top + 1 && y + 2 <= region.bottom;
            const bool beyond = x + 1 <= region.left || x >= region.right || y + 1 <= region.top || y >= region.bottom;
            if (within) {
                ++inside_count;
                ASSERT_TRUE(near(frame.at(x, y), inside, tolerance)) << "inside at " << x << "," << y;
            } else if (beyond) {
                ASSERT_EQ(frame.at(x, y), outside) << "outside at " << x << "," << y;
            }
        }
    }
    EXPECT_GT(inside_count, 0);
}

class TextRendering : public EachBackend {};
KORVEL_ON_EACH_BACKEND(TextRendering);

TEST_P(TextRendering, AnchorsPlaceTheQuad) {
    auto renderer = make_renderer(kWidth, kHeight);
    ASSERT_TRUE(renderer);
    struct Case {
        Anchor anchor;
        float x, y;
    };
    const Case cases[] = {
        {Anchor::Center, 0.0f, 0.0f},          {Anchor::TopLeft, -1.5f, 0.75f},
        {Anchor::TopRight, 1.5f, 0.75f},       {Anchor::BottomLeft, -1.5f, -0.75f},
        {Anchor::BottomRight, 1.5f, -0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "anchor " << static_cast<int>(c.anchor));
        const TextItem item = text(kBlock, kWhite, c.x, c.y, 0.5f, c.anchor);
        expect_region(render(*renderer, kBlack, {item}), text_region(item), kWhitePixel, kBlackPixel);
    }
}

TEST_P(TextRendering, BitmapColoursBlendWithStraightAlpha) {
    auto renderer = make_renderer(kWidth, kHeight);
    ASSERT_TRUE(renderer);
    struct Case {
        Color color;
        Pixel inside;
        int tolerance;
    };
    const Case cases[] = {
        {kRed, kRedPixel, 0},
        // Alpha byte 127: colour 127/255 of white over black, 187 encoded; alpha 127/255 + 1 - 127/255.
        {{1, 1, 1, 0.5f}, {187, 187, 187, 255}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.inside));
        const TextItem item = text(kBlock, c.color, 0, 0, 1.0f, Anchor::Center);
        expect_region(render(*renderer, kBlack, {item}), text_region(item), c.inside, kBlackPixel, c.tolerance);
    }
}

TEST_P(TextRendering, TextWithoutInkLeavesTheBackground) {
    auto renderer = make_renderer(kWidth, kHeight);
    ASSERT_TRUE(renderer);
    const Color grey{0.25f, 0.5f, 0.75f, 1};
    const Frame background = render(*renderer, grey, {});
    for (const char* content : {"", "    "}) {
        SCOPED_TRACE(testing::Message() << '"' << content << '"');
        EXPECT_EQ(render(*renderer, grey, {text(content, kWhite, 0, 0, 1.0f, Anchor::Center)}).bytes, background.bytes);
    }
}

TEST_P(TextRendering, TextKeepsItsPlaceAmongMeshes) {
    auto renderer = make_renderer(kWidth, kHeight);
    ASSERT_TRUE(renderer);
    // Red everywhere, then a white block in the middle, then green over the left half.
    const TextItem block = text(kBlock, kWhite, 0, 0, 1.0f, Anchor::Center);
    const Frame frame = render(*renderer, kBlack, {quad(-3, -3, 3, 3, kRed), block, quad(-3, -3, 0, 3, kGreen)});
    const Region region = text_region(block);
    const auto row = static_cast<std::uint32_t>(kHeight / 2);
    EXPECT_EQ(frame.at(static_cast<std::uint32_t>(region.left) + 1, row), kGreenPixel);
    EXPECT_EQ(frame.at(static_cast<std::uint32_t>(region.right) - 2, row), kWhitePixel);
    EXPECT_EQ(frame.at(kWidth - 1, row), kRedPixel);
    EXPECT_EQ(frame.at(0, row), kGreenPixel);
}

TEST_P(TextRendering, EachFrameDrawsItsOwnTextAndColour) {
    auto renderer = make_renderer(kWidth, kHeight);
    ASSERT_TRUE(renderer);
    const TextItem white = text(kBlock, kWhite, -1.0f, 0, 0.5f, Anchor::Center);
    const TextItem red = text(kBlock, kRed, -1.0f, 0, 0.5f, Anchor::Center);
    const TextItem moved = text(kBlock, kWhite, 1.0f, 0, 0.5f, Anchor::Center);
    const TextItem larger = text(kBlock, kWhite, -1.0f, 0, 0.75f, Anchor::Center);
    const Frame first = render(*renderer, kBlack, {white});
    expect_region(render(*renderer, kBlack, {red}), text_region(red), kRedPixel, kBlackPixel);
    expect_region(render(*renderer, kBlack, {moved}), text_region(moved), kWhitePixel, kBlackPixel);
    expect_region(render(*renderer, kBlack, {larger}), text_region(larger), kWhitePixel, kBlackPixel);
    // The same text at two places in one frame, and then the first frame again.
    const Frame moved_alone = render(*renderer, kBlack, {moved});
    const Frame twice = render(*renderer, kBlack, {white, moved});
    for (std::uint32_t y = 0; y < kHeight; ++y) {
        for (std::uint32_t x = 0; x < kWidth; ++x) {
            const Pixel expected = first.at(x, y) != kBlackPixel ? first.at(x, y) : moved_alone.at(x, y);
            ASSERT_EQ(twice.at(x, y), expected) << x << "," << y;
        }
    }
    EXPECT_EQ(render(*renderer, kBlack, {white}).bytes, first.bytes);
}

TEST_P(TextRendering, TextPartlyOutsideTheFrameShowsWhatALargerFrameShows) {
    // A frame and a larger one with the same shorter side (the same scale), centred on each other;
    // the text sits at fractional pixel positions across an edge of the smaller frame only.
    struct Case {
        std::uint32_t width, height, larger_width, larger_height;
        float column, row;  // the text's top-left corner in the smaller frame's output pixels
    };
    const Case cases[] = {
        {64, 32, 128, 32, -7.3f, 4.6f},   // across the left edge
        {64, 32, 128, 32, 50.55f, 9.2f},  // the right edge
        {32, 64, 32, 128, 3.4f, -6.35f},  // the top edge
        {32, 64, 32, 128, 2.7f, 56.8f},   // the bottom edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.column << "," << c.row);
        const float x = (c.column - c.width / 2.0f) / 16.0f, y = (c.height / 2.0f - c.row) / 16.0f;
        const DrawList items{text("Ag\u2588y", {1, 0.5f, 0.25f, 1}, x, y, 0.75f, Anchor::TopLeft)};
        auto renderer = make_renderer(c.width, c.height);
        auto larger_renderer = make_renderer(c.larger_width, c.larger_height);
        ASSERT_TRUE(renderer && larger_renderer);
        const Frame frame = render(*renderer, kBlack, items);
        const Frame larger = render(*larger_renderer, kBlack, items);
        const std::uint32_t dx = (c.larger_width - c.width) / 2, dy = (c.larger_height - c.height) / 2;
        EXPECT_NE(frame.bytes, render(*renderer, kBlack, {}).bytes);
        for (std::uint32_t row = 0; row < c.height; ++row) {
            for (std::uint32_t column = 0; column < c.width; ++column) {
                // One step for the rounding of positions computed at the two frame sizes.
                ASSERT_TRUE(near(frame.at(column, row), larger.at(column + dx, row + dy), 1)) << column << "," << row;
            }
        }
    }
}

TEST_P(TextRendering, TextWiderThanAnyTextureIsDrawnWhereVisible) {
    auto renderer = make_renderer(kWidth, kHeight);
    ASSERT_TRUE(renderer);
    // 400 capitals at 96 pixels high are about 28,000 pixels wide; the frame shows two of them.
    const auto row_of = [](int count) {
        return text(std::string(count, 'M'), kWhite, -2.0f, 1.0f, 3.0f, Anchor::TopLeft);
    };
    const Frame two = render(*renderer, kBlack, {row_of(2)});
    EXPECT_EQ(render(*renderer, kBlack, {row_of(400)}).bytes, two.bytes);
    EXPECT_NE(two.bytes, render(*renderer, kBlack, {}).bytes);
}

}  // namespace
}  // namespace korvel
