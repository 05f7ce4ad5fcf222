// Pixels drawn by each backend and read back. Frame geometry: with m the shorter side, a scene
// unit is m/2 output pixels, the origin is the frame centre and y points up.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "render/pixel_frames.hpp"

namespace korvel {
namespace {

// Appends `part` to `mesh`, its indices shifted past the vertices already there.
void append(Mesh& mesh, const Mesh& part) {
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), part.vertices.begin(), part.vertices.end());
    for (std::uint32_t i : part.indices) mesh.indices.push_back(base + i);
}

// Scene x of the left edge of output column `column`, for a frame `width` wide with shorter side m.
float column_edge(float column, std::uint32_t width, std::uint32_t m) { return (column - width / 2.0f) * 2.0f / m; }

class RendererPixels : public EachBackend {};
KORVEL_ON_EACH_BACKEND(RendererPixels);

constexpr Color kHalfWhite{1, 1, 1, 0.5f};
constexpr Pixel kHalfGrey{188, 188, 188, 255};

TEST_P(RendererPixels, EmptyFrameIsTheBackground) {
    auto renderer = make_renderer(64, 48);
    ASSERT_TRUE(renderer);
    struct Case {
        Color background;
        Pixel expected;
    };
    const Case cases[] = {
        {kBlack, kBlackPixel},
        {{0.5f, 0.5f, 0.5f, 1}, kHalfGrey},
        {kWhite, {255, 255, 255, 255}},
        {{1, 0, 0, 0.5f}, {255, 0, 0, 128}},  // alpha is stored linearly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.background.r << " " << c.background.a);
        expect_uniform(render(*renderer, c.background, {}), c.expected);
    }
}

TEST_P(RendererPixels, StraightAlphaBlending) {
    auto renderer = make_renderer(64, 48);
    ASSERT_TRUE(renderer);
    const DrawList full_frame{quad(-3, -3, 3, 3, kHalfWhite)};
    // Colour: 1 * 0.5 + 0 * 0.5 = 0.5 linear, 188 encoded. Alpha: 0.5 + dst * 0.5.
    expect_uniform(render(*renderer, kBlack, full_frame), kHalfGrey, kHalfStep);
    expect_uniform(render(*renderer, kClear, full_frame), {188, 188, 188, 128}, kHalfStep);
}

TEST_P(RendererPixels, FirstRowIsTheTop) {
    auto renderer = make_renderer(64, 48);
    ASSERT_TRUE(renderer);
    const Frame frame = render(*renderer, kBlack, {quad(-3, 0, 3, 3, kRed)});  // the upper half
    for (std::uint32_t y = 0; y < 48; ++y) {
        EXPECT_EQ(frame.at(10, y), y < 24 ? kRedPixel : kBlackPixel) << "row " << y;
    }
}

TEST_P(RendererPixels, ShorterSideSpansMinusOneToOne) {
    struct Case {
        std::uint32_t width, height;
    };
    for (const Case& c : {Case{64, 48}, Case{48, 64}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        auto renderer = make_renderer(c.width, c.height);
        ASSERT_TRUE(renderer);
        // The square -1 ... 1 is 48 pixels wide and tall, centred.
        const Frame frame = render(*renderer, kBlack, {quad(-1, -1, 1, 1, kRed)});
        const std::uint32_t left = c.width / 2 - 24, top = c.height / 2 - 24;
        for (std::uint32_t y = 0; y < c.height; ++y) {
            for (std::uint32_t x = 0; x < c.width; ++x) {
                const bool inside = x >= left && x < left + 48 && y >= top && y < top + 48;
                ASSERT_EQ(frame.at(x, y), inside ? kRedPixel : kBlackPixel) << x << "," << y;
            }
        }
    }
}

TEST_P(RendererPixels, DownsampleAveragesInLinearLight) {
    auto renderer = make_renderer(64, 48);
    ASSERT_TRUE(renderer);
    // White from the middle of column 40 to the right: column 40 is half covered.
    const Frame frame = render(*renderer, kBlack, {quad(column_edge(40.5f, 64, 48), -3, 3, 3, kWhite)});
    EXPECT_EQ(frame.at(39, 20), kBlackPixel);
    EXPECT_TRUE(near(frame.at(40, 20), kHalfGrey, kHalfStep));  // 128 if averaged in sRGB
    EXPECT_EQ(frame.at(41, 20), (Pixel{255, 255, 255, 255}));
}

TEST_P(RendererPixels, StarThroughItsOuterPointsLeavesTheCentreEmpty) {
    auto renderer = make_renderer(64, 48);
    ASSERT_TRUE(renderer);
    // The even-odd fill of a pentagram is its five tips around an empty inner pentagon.
    const float outer = 0.9f;
    const float inner = outer * std::cos(2 * std::numbers::pi_v<float> / 5) / std::cos(std::numbers::pi_v<float> / 5);
    Mesh star;
    for (int k = 0; k < 5; ++k) {
        const float tip = std::numbers::pi_v<float> / 2 + k * 2 * std::numbers::pi_v<float> / 5;
        const float side = std::numbers::pi_v<float> / 5;
        Mesh triangle;
        for (auto [radius, angle] : {std::pair{outer, tip}, {inner, tip - side}, {inner, tip + side}}) {
            triangle.vertices.push_back({radius * std::cos(angle), radius * std::sin(angle), 1, 0, 0, 1});
        }
        triangle.indices = {0, 1, 2};
        append(star, triangle);
    }
    const Frame frame = render(*renderer, kBlack, {star});
    EXPECT_EQ(frame.at(32, 24), kBlackPixel);  // the centre
    EXPECT_EQ(frame.at(31, 23), kBlackPixel);
    EXPECT_EQ(frame.at(31, 10), kRedPixel);  // inside the top tip, 0.56 units up
    EXPECT_EQ(frame.at(32, 10), kRedPixel);
}

TEST_P(RendererPixels, OverlappingTrianglesOfOneMeshBlendTwice) {
    auto renderer = make_renderer(64, 48);
    ASSERT_TRUE(renderer);
    // A line-like mesh: a body from x = -1 to 1 and square caps reaching 0.25 into it.
    Mesh line = quad(-1, -0.25f, 1, 0.25f, kHalfWhite);
    append(line, quad(-1.25f, -0.25f, -0.75f, 0.25f, kHalfWhite));
    append(line, quad(0.75f, -0.25f, 1.25f, 0.25f, kHalfWhite));
    const Frame frame = render(*renderer, kBlack, {line});
    const Pixel overlap{225, 225, 225, 255};  // 0.5 + 0.5 * 0.5 = 0.75 linear
    EXPECT_TRUE(near(frame.at(32, 24), kHalfGrey, kHalfStep));       // body only
    EXPECT_TRUE(near(frame.at(32 - 27, 24), kHalfGrey, kHalfStep));  // cap only
    EXPECT_TRUE(near(frame.at(32 - 22, 24), overlap, kHalfStep));
    EXPECT_TRUE(near(frame.at(32 + 21, 24), overlap, kHalfStep));
    EXPECT_EQ(frame.at(32, 10), kBlackPixel);
}

TEST_P(RendererPixels, WidthOne) {
    auto renderer = make_renderer(1, 3);
    ASSERT_TRUE(renderer);
    // The frame must fill exactly its 12 bytes of a larger buffer.
    std::vector<std::uint8_t> bytes(16, 7);
    ASSERT_TRUE(renderer->render_frame(kRed, {}, std::span(bytes).first(12), {}));
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 7, 7, 7, 7}));
}

TEST_P(RendererPixels, RowsAreUnpaddedForAnyWidth) {
    struct Case {
        std::uint32_t width, height, boundary;
    };
    for (const Case& c : {Case{67, 5, 20}, Case{100, 3, 61}, Case{63, 7, 1}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        auto renderer = make_renderer(c.width, c.height);
        ASSERT_TRUE(renderer);
        const std::uint32_t m = std::min(c.width, c.height);
        // Green left of the boundary column in every row: a wrong row stride shifts it.
        const float edge = column_edge(static_cast<float>(c.boundary), c.width, m);
        const Frame frame = render(*renderer, kBlack, {quad(-1000, -1000, edge, 1000, kGreen)});
        for (std::uint32_t y = 0; y < c.height; ++y) {
            for (std::uint32_t x = 0; x < c.width; ++x) {
                ASSERT_EQ(frame.at(x, y), x < c.boundary ? kGreenPixel : kBlackPixel) << x << "," << y;
            }
        }
    }
}

TEST_P(RendererPixels, ManyMeshesKeepTheirOwnVerticesAcrossFrames) {
    auto renderer = make_renderer(64, 48);
    ASSERT_TRUE(renderer);
    // 64 one-column meshes, alternately red and green; then a frame with fewer; then again.
    DrawList columns;
    for (int x = 0; x < 64; ++x) {
        columns.push_back(quad(column_edge(x, 64, 48), -1, column_edge(x + 1, 64, 48), 1, x % 2 ? kGreen : kRed));
    }
    const Frame first = render(*renderer, kBlack, columns);
    for (std::uint32_t x = 0; x < 64; ++x) {
        ASSERT_EQ(first.at(x, 24), x % 2 ? kGreenPixel : kRedPixel) << x;
    }
    const Frame fewer = render(*renderer, kBlack, {Mesh{}, quad(-3, -3, 0, 3, kGreen), quad(0, -3, 3, 3, kRed)});
    EXPECT_EQ(fewer.at(0, 0), kGreenPixel);
    EXPECT_EQ(fewer.at(63, 47), kRedPixel);
    EXPECT_EQ(render(*renderer, kBlack, columns).bytes, first.bytes);
}

TEST_P(RendererPixels, LaterItemsDrawOverEarlierOnes) {
    auto renderer = make_renderer(64, 48);
    ASSERT_TRUE(renderer);
    const Frame frame = render(*renderer, kBlack, {quad(-3, -3, 3, 3, kRed), quad(-0.5f, -0.5f, 0.5f, 0.5f, kGreen)});
    EXPECT_EQ(frame.at(32, 24), kGreenPixel);
    EXPECT_EQ(frame.at(2, 2), kRedPixel);
}

TEST_P(RendererPixels, SizeLimits) {
    struct Case {
        std::uint32_t width, height;
        bool accepted;
    };
    for (const Case& c : {Case{4097, 16, false}, Case{16, 4097, false}, Case{0, 48, false}, Case{64, 0, false},
                          Case{4096, 1, true}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const auto created = create_renderer(GetParam(), c.width, c.height);
        ASSERT_EQ(created.has_value(), c.accepted);
        if (c.accepted) continue;
        const auto* invalid = std::get_if<render_error::InvalidDimensions>(&created.error());
        ASSERT_NE(invalid, nullptr) << display_text(created.error());
        EXPECT_EQ(invalid->width, c.width);
        EXPECT_EQ(invalid->height, c.height);
    }
    EXPECT_EQ(display_text(create_renderer(GetParam(), 4097, 16).error()),
              "invalid render dimensions 4097x16; width and height must be > 0 and fit the selected device limits");
}

}  // namespace
}  // namespace korvel
