// The CPU backend's own workings: exact-area coverage and the mesh outlines it sums. (What both
// backends must draw alike is tested on each of them in the other render tests.)
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "render/cpu/area_coverage.hpp"
#include "render/cpu/mesh_outline.hpp"
#include "render/cpu/srgb_encoding.hpp"
#include "render/pixel_frames.hpp"

namespace korvel {
namespace {

using cpu::PixelEdge;

// The coverage of every pixel of a width x height frame from `edges`.
std::vector<float> coverage(const std::vector<PixelEdge>& edges, int width, int height) {
    const std::size_t stride = width + 2;
    std::vector<float> cells(stride * height, 0.0f);
    for (const PixelEdge& e : edges) cpu::accumulate_edge(e, cells.data(), stride, 0, height);
    std::vector<float> result(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        float sum = 0;
        for (int x = 0; x < width; ++x) result[y * width + x] = std::fabs(sum += cells[y * stride + x]);
    }
    return result;
}

// Edges of a polygon given in pixels, as the outline turns them (y0 < y1, weight the direction).
std::vector<PixelEdge> polygon_edges(const std::vector<std::pair<float, float>>& points) {
    std::vector<PixelEdge> edges;
    for (std::size_t i = 0; i < points.size(); ++i) {
        auto [x0, y0] = points[i];
        auto [x1, y1] = points[(i + 1) % points.size()];
        if (y0 == y1) continue;
        edges.push_back(y0 < y1 ? PixelEdge{x0, y0, x1, y1, 1} : PixelEdge{x1, y1, x0, y0, -1});
    }
    return edges;
}

TEST(AreaCoverage, PixelsHoldTheExactAreaTheyShare) {
    // A square from (2.25, 1.5) to (5.75, 3): partial columns 2 and 5, a half row 1.
    const std::vector<float> c = coverage(polygon_edges({{2.25f, 1.5f}, {5.75f, 1.5f}, {5.75f, 3}, {2.25f, 3}}), 8, 4);
    EXPECT_FLOAT_EQ(c[1 * 8 + 2], 0.75f * 0.5f);
    EXPECT_FLOAT_EQ(c[1 * 8 + 3], 0.5f);
    EXPECT_FLOAT_EQ(c[2 * 8 + 2], 0.75f);
    EXPECT_FLOAT_EQ(c[2 * 8 + 4], 1.0f);
    EXPECT_FLOAT_EQ(c[2 * 8 + 5], 0.75f);
    EXPECT_FLOAT_EQ(c[2 * 8 + 6], 0.0f);
    EXPECT_FLOAT_EQ(c[3 * 8 + 4], 0.0f);
}

TEST(AreaCoverage, TrianglesSumToTheirArea) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(0.0f, 31.0f);
    for (int trial = 0; trial < 200; ++trial) {
        std::vector<std::pair<float, float>> t;
        for (int k = 0; k < 3; ++k) t.push_back({coordinate(random), coordinate(random)});
        const double area = std::fabs((t[1].first - t[0].first) * (t[2].second - t[0].second) -
                                      (t[2].first - t[0].first) * (t[1].second - t[0].second)) / 2;
        double total = 0;
        for (float v : coverage(polygon_edges(t), 32, 32)) {
            ASSERT_LE(v, 1.0f + 1e-4f);
            total += v;
        }
        ASSERT_NEAR(total, area, 1e-3 * std::max(1.0, area)) << "trial " << trial;
    }
}

TEST(MeshOutline, EdgesSharedByTrianglesCancel) {
    const cpu::PixelMapping mapping = cpu::PixelMapping::of(64, 48);
    std::vector<PixelEdge> edges;
    cpu::OutlineScratch scratch;
    struct Case {
        Mesh mesh;
        std::uint32_t edges;  // of the outline that crosses rows (horizontal ones add nothing)
    };
    Mesh fan;  // a hexagon as a fan of four triangles, two of them turned the other way
    for (int k = 0; k < 6; ++k) {
        const float angle = k * std::numbers::pi_v<float> / 3 + 0.1f;
        fan.vertices.push_back({std::cos(angle) * 0.5f, std::sin(angle) * 0.5f, 1, 1, 1, 1});
    }
    fan.indices = {0, 1, 2, 0, 3, 2, 0, 3, 4, 0, 5, 4};
    const Case cases[] = {{quad(-0.5f, -0.5f, 0.5f, 0.5f, kWhite), 2}, {fan, 6}};
    for (const Case& c : cases) {
        edges.clear();
        const auto outline = cpu::outline_mesh(c.mesh, mapping, edges, scratch);
        ASSERT_TRUE(outline);
        EXPECT_EQ(outline->edge_count, c.edges);
    }
    // Wholly outside the frame's rows: nothing to draw.
    edges.clear();
    EXPECT_FALSE(cpu::outline_mesh(quad(-0.5f, 2, 0.5f, 3, kWhite), mapping, edges, scratch));
}

class CpuPixels : public testing::Test {
protected:
    Frame draw(const DrawList& items, std::uint32_t width = 64, std::uint32_t height = 48) {
        auto renderer = make_renderer(RendererChoice::Cpu, width, height);
        return render(*renderer, kBlack, items);
    }
};

TEST_F(CpuPixels, PartlyCoveredPixelsTakeTheirShareInLinearLight) {
    const cpu::SrgbTable& table = cpu::srgb_table();
    for (const float share : {0.1f, 0.25f, 0.5f, 0.8f}) {
        // White from `share` before the right edge of column 40 to the right edge of the frame.
        const float left = (41.0f - share - 32.0f) * 2.0f / 48.0f;
        const Frame frame = draw({quad(left, -3, 3, 3, kWhite)});
        const int expected = cpu::encode_srgb(table, share);
        EXPECT_NEAR(frame.at(40, 20)[0], expected, 1) << share;
        EXPECT_EQ(frame.at(39, 20), (Pixel{0, 0, 0, 255}));
    }
}

TEST_F(CpuPixels, EdgesBeyondTheFrameStillCount) {
    // A triangle reaching far past the left, top and bottom borders covers the left half.
    Mesh wide;
    for (auto [x, y] : {std::pair{-500.0f, -400.0f}, {0.0f, -400.0f}, {0.0f, 400.0f}, {-500.0f, 400.0f}}) {
        wide.vertices.push_back({x, y, 0, 1, 0, 1});
    }
    wide.indices = {0, 1, 2, 0, 2, 3};
    const Frame frame = draw({wide});
    for (std::uint32_t y = 0; y < 48; ++y) {
        for (std::uint32_t x = 0; x < 64; ++x) {
            ASSERT_EQ(frame.at(x, y), (x < 32 ? Pixel{0, 255, 0, 255} : Pixel{0, 0, 0, 255})) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace korvel
