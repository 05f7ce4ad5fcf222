// The CPU backend's own workings: exact-area coverage and the mesh outlines it sums. (What both
// backends must draw alike is tested on each of them in the other render tests.)
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <random>
#include <vector>

#include "render/cpu/area_coverage.hpp"
#include "render/cpu/band_pool.hpp"
#include "render/cpu/edge_buckets.hpp"
#include "render/cpu/mesh_outline.hpp"
#include "render/cpu/pixel_mapping.hpp"
#include "render/cpu/srgb_encoding.hpp"
#include "draw/meshes.hpp"
#include "render/pixel_frames.hpp"

namespace korvel {
namespace {

using cpu::PixelEdge;

// The coverage of every pixel of a width x height frame from `edges`.
std::vector<float> coverage(const std::vector<PixelEdge>& edges, int width, int height) {
    const std::size_t stride = width + 2;
    std::vector<float> cells(stride * height, 0.0f);
    std::vector<cpu::CellSpan> spans(height);
    for (const PixelEdge& e : edges) cpu::accumulate_edge(e, cells.data(), spans.data(), stride, 0, height);
    for (int y = 0; y < height; ++y) {
        // Outside its written span a row holds nothing.
        for (std::size_t x = 0; x < stride; ++x) {
            if (spans[y].empty() || static_cast<int>(x) < spans[y].first || static_cast<int>(x) > spans[y].last) {
                EXPECT_EQ(cells[y * stride + x], 0.0f) << "row " << y << " cell " << x;
            }
        }
    }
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

TEST(EdgeBuckets, EachBandListsTheEdgesWithAreaInItInOrder) {
    constexpr int kRows = 16;
    std::mt19937 random(11);
    std::uniform_real_distribution<float> y(0.0f, 200.0f);
    std::vector<PixelEdge> edges;
    for (int i = 0; i < 300; ++i) {
        float y0 = y(random), y1 = y(random);
        if (y0 == y1) continue;
        if (y0 > y1) std::swap(y0, y1);
        edges.push_back({1, y0, 2, y1, 1});
    }
    // Edges on band borders and within one row.
    edges.push_back({0, 16, 1, 32, 1});
    edges.push_back({0, 15.5f, 1, 16, 1});
    edges.push_back({0, 31.25f, 1, 31.75f, 1});
    cpu::EdgeBuckets buckets(kRows);
    buckets.add(std::span(edges).first(5), 0, 0, 200);  // another mesh before it
    const std::uint32_t mesh = buckets.add(std::span(edges).subspan(5), 5, 0, 200);
    for (int band = -1; band <= 200 / kRows + 1; ++band) {
        std::vector<std::uint32_t> expected;
        for (std::uint32_t i = 5; i < edges.size(); ++i) {
            if (edges[i].y1 > static_cast<float>(band * kRows) && edges[i].y0 < static_cast<float>((band + 1) * kRows)) {
                expected.push_back(i);
            }
        }
        const auto listed = buckets.in_band(mesh, band);
        EXPECT_EQ(std::vector<std::uint32_t>(listed.begin(), listed.end()), expected) << "band " << band;
    }
}

TEST(BandPool, EveryThreadRunsEachFrameOnceAndTheCallerWaitsForAll) {
    cpu::BandPool pool(3);
    ASSERT_EQ(pool.threads(), 3u);
    InterruptPoller poller({});
    for (int frame = 0; frame < 200; ++frame) {
        std::atomic<int> runs[3]{};
        pool.run([&](unsigned worker) { ++runs[worker]; }, poller);
        for (const auto& count : runs) ASSERT_EQ(count.load(), 1) << "frame " << frame;
    }
}

// A frame of minutes (every sample inside the set runs all of max_iter) ends soon after the check
// says stop, on every thread.
TEST(CpuInterrupts, AHeavyFrameStopsWhenTheCheckSaysSo) {
    auto renderer = make_renderer(RendererChoice::Cpu, 64, 48);
    const auto stopped =
        render_stopping(*renderer, {FractalItem{0, -0.2f, 0.0f, 20.0f, 2'000'000'000u, kBlack, kWhite, 1.0f}}, 3);
    ASSERT_FALSE(stopped.status);
    EXPECT_TRUE(std::holds_alternative<render_error::Interrupted>(stopped.status.error()));
    EXPECT_EQ(stopped.asked, 3);  // asked until it said stop, then never again
    EXPECT_LT(stopped.seconds, 2.0);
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

TEST_F(CpuPixels, TextKeptFromFrameToFrameDrawsWhatAFreshRendererDraws) {
    const TextItem label{"Kept", kWhite, -0.3f, 0.2f, 0.3f, 0};
    TextItem moved = label;
    moved.x += 0.013f;
    TextItem recoloured = label;
    recoloured.color = {1, 0.5f, 0, 0.7f};
    const TextItem other{"other", {0, 1, 0, 1}, 0.2f, -0.4f, 0.25f, 1};
    const DrawList frames[] = {{label}, {label, other}, {label, label}, {moved}, {recoloured}, {label}, {}, {label}};
    auto renderer = make_renderer(RendererChoice::Cpu, 64, 48);
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        EXPECT_EQ(render(*renderer, kBlack, frames[i]).bytes, draw(frames[i]).bytes) << "frame " << i;
    }
}

// The pixels of a width x height frame that two edges of a FillEdges mesh pass through, edges
// that are not neighbours in a contour: there a pixel may see three windings, whose even-odd
// fold differs from the area the tessellated fill covers.
std::vector<bool> pixels_of_meeting_edges(const Mesh& mesh, std::uint32_t width, std::uint32_t height) {
    const cpu::PixelMapping mapping = cpu::PixelMapping::of(width, height);
    std::vector<std::vector<std::size_t>> edges_at(std::size_t{width} * height);
    for (std::size_t e = 0; e + 1 < mesh.indices.size(); e += 2) {
        const MeshVertex &a = mesh.vertices[mesh.indices[e]], &b = mesh.vertices[mesh.indices[e + 1]];
        const double x0 = mapping.x(a.x), y0 = mapping.y(a.y), x1 = mapping.x(b.x), y1 = mapping.y(b.y);
        const double low = std::min(y0, y1), high = std::max(y0, y1);
        if (high < 0 || low >= height) continue;
        const auto x_at = [&](double y) { return x0 + (x1 - x0) * (y - y0) / (y1 - y0); };
        const auto column = [&](double x) { return static_cast<int>(std::clamp(std::floor(x), 0.0, width - 1.0)); };
        for (int row = static_cast<int>(std::max(0.0, std::floor(low))); row <= std::min(height - 1.0, std::floor(high)); ++row) {
            // The edge's columns within this row.
            double left = std::min(x0, x1), right = std::max(x0, x1);
            if (low < high) {
                const double xa = x_at(std::clamp<double>(row, low, high)), xb = x_at(std::clamp<double>(row + 1, low, high));
                left = std::min(xa, xb);
                right = std::max(xa, xb);
            }
            for (int x = column(left); x <= column(right); ++x) edges_at[std::size_t(row) * width + x].push_back(e);
        }
    }
    const auto neighbours = [&](std::size_t e, std::size_t f) {
        return mesh.indices[e] == mesh.indices[f + 1] || mesh.indices[e + 1] == mesh.indices[f] ||
               mesh.indices[e] == mesh.indices[f] || mesh.indices[e + 1] == mesh.indices[f + 1];
    };
    std::vector<bool> meeting(edges_at.size(), false);
    for (std::size_t p = 0; p < edges_at.size(); ++p) {
        for (std::size_t i = 0; i < edges_at[p].size() && !meeting[p]; ++i) {
            for (std::size_t j = i + 1; j < edges_at[p].size(); ++j) {
                if (!neighbours(edges_at[p][i], edges_at[p][j])) {
                    meeting[p] = true;
                    break;
                }
            }
        }
    }
    return meeting;
}

// Fills drawn from their edges cover what their tessellation covers: the same pixels, but for
// the last bit of a sum taken in another order, wherever a pixel sees at most two windings.
// Contours that lie apart, and a thin ring whose hole turns against its outline, are exact
// everywhere; elsewhere only pixels that two edges pass through may differ.
TEST_F(CpuPixels, FillsFromTheirEdgesMatchTheirTriangles) {
    using P = PathCommand;
    using Path = std::vector<PathCommand>;
    const auto square = [](float x0, float y0, float x1, float y1, bool clockwise) {
        if (clockwise) return Path{P::move_to(x0, y0), P::line_to(x0, y1), P::line_to(x1, y1), P::line_to(x1, y0), P::close()};
        return Path{P::move_to(x0, y0), P::line_to(x1, y0), P::line_to(x1, y1), P::line_to(x0, y1), P::close()};
    };
    const auto joined = [](Path a, const Path& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    Path star{P::move_to(0, 0.9f)};  // through its outer points: an empty centre
    for (int k = 1; k <= 5; ++k) {
        const float angle = std::numbers::pi_v<float> / 2 + static_cast<float>(k * 2) * 2 * std::numbers::pi_v<float> / 5;
        star.push_back(P::line_to(0.9f * std::cos(angle), 0.9f * std::sin(angle)));
    }
    Path many;  // small disjoint triangles turned either way, some across the frame's borders
    for (int i = 0; i < 60; ++i) {
        const float x = -1.6f + 0.27f * static_cast<float>(i % 12), y = -1.1f + 0.45f * static_cast<float>(i / 12);
        const float turn = i % 2 ? 1.0f : -1.0f;
        for (const P& c : {P::move_to(x, y), P::line_to(x + 0.2f, y + 0.03f * turn), P::line_to(x + 0.07f, y + 0.31f), P::close()}) {
            many.push_back(c);
        }
    }
    Path piled;  // triangles heaped on each other, turned either way, up to many layers deep
    std::mt19937 random(11);
    std::uniform_real_distribution<float> centre(-0.8f, 0.8f), corner(-0.45f, 0.45f);
    for (int i = 0; i < 40; ++i) {
        const float x = centre(random), y = centre(random);
        piled.push_back(P::move_to(x + corner(random), y + corner(random)));
        piled.push_back(P::line_to(x + corner(random), y + corner(random)));
        piled.push_back(P::line_to(x + corner(random), y + corner(random)));
        piled.push_back(P::close());
    }
    // Two triangles turned opposite ways, a sliver apart: both inside one pixel.
    const Path neighbours{P::move_to(-0.5f, -0.5f), P::line_to(0.001f, -0.5f), P::line_to(0.001f, 0.5f), P::close(),
                          P::move_to(0.004f, -0.5f), P::line_to(0.004f, 0.5f), P::line_to(0.5f, 0.5f), P::close()};
    struct Case {
        Path path;
        bool exact_everywhere;
    };
    const Case cases[] = {
        {star, false},
        {joined(square(-0.8f, -0.8f, 0.8f, 0.8f, false), square(-0.3f, -0.4f, 0.35f, 0.3f, false)), false},
        {joined(square(-0.8f, -0.8f, 0.8f, 0.8f, false), square(-0.3f, -0.4f, 0.35f, 0.3f, true)), false},
        {joined(square(-0.8f, -0.8f, 0.2f, 0.2f, false), square(-0.1f, -0.3f, 0.7f, 0.6f, true)), false},
        {{P::move_to(-0.9f, -0.7f), P::cubic_to(-0.2f, 1.4f, 0.4f, -1.3f, 0.95f, 0.8f), P::quad_to(0.1f, 0.2f, -0.9f, -0.7f)},
         false},
        // A bow tie: its signed area is zero, its even-odd fill is two triangles.
        {{P::move_to(-0.8f, -0.6f), P::line_to(0.8f, 0.6f), P::line_to(0.8f, -0.6f), P::line_to(-0.8f, 0.6f), P::close()},
         false},
        {piled, false},
        // A ring a third of a pixel wide, both its edges inside the same pixels, its hole turned
        // against its outline.
        {joined(square(-0.4969f, -0.4969f, 0.4969f, 0.4969f, false), square(-0.4875f, -0.4875f, 0.4875f, 0.4875f, true)),
         true},
        {{P::move_to(-0.9f, -0.7f), P::cubic_to(-0.2f, 1.4f, 0.4f, 0.3f, 0.95f, 0.8f), P::line_to(0.9f, -0.8f)}, true},
        {square(-0.2f, -1.5f, 0.3f, 0.4f, true), true},
        {many, true},
        {neighbours, true},
        // Contours near the float limit: far outside the frame, and nothing drawn either way.
        {joined(square(-3e38f, -3e38f, -2e38f, -2e38f, false), square(2e38f, 2e38f, 3e38f, 3e38f, true)), true},
    };
    constexpr std::uint32_t kWidth = 96, kHeight = 64;
    const Color colour{0.9f, 0.6f, 0.2f, 0.8f};
    for (std::size_t c = 0; c < std::size(cases); ++c) {
        const Mesh triangles = fill_path_mesh(cases[c].path, colour, MeshForm::Triangles);
        const Mesh asked = fill_path_mesh(cases[c].path, colour, MeshForm::FillEdges);
        ASSERT_EQ(asked.form, MeshForm::FillEdges) << "case " << c;
        const std::vector<bool> meeting = cases[c].exact_everywhere ? std::vector<bool>(kWidth * kHeight, false)
                                                                    : pixels_of_meeting_edges(asked, kWidth, kHeight);
        const Frame expected = draw({triangles}, kWidth, kHeight), got = draw({asked}, kWidth, kHeight);
        int differing = 0;
        for (std::size_t i = 0; i < got.bytes.size(); ++i) {
            if (meeting[i / 4]) continue;
            ASSERT_NEAR(got.bytes[i], expected.bytes[i], 1)
                << "case " << c << " pixel " << (i / 4) % kWidth << "," << (i / 4) / kWidth;
            differing += got.bytes[i] != expected.bytes[i];
        }
        EXPECT_LE(differing, 4) << "case " << c;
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
