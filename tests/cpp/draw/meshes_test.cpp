/*
 * Checks the mesh builders for rectangles, discs, lines and polygons against the geometry helpers.
 * The checks cover exact corners and index order where the layout is fixed, the colour on every
 * vertex, the coverage of chosen points, the summed triangle area, and empty meshes for NaN,
 * infinite or degenerate input. The disc tests bound how far flattened arcs stray from the circle,
 * using kCurveTolerance and kArcError. They also check that a disc larger than any frame collapses
 * to four corners. The line tests pin the layout of a body quad followed by two disc caps, and the
 * polygon tests check even-odd fill on convex, concave, self-crossing and doubled outlines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "draw/flat_path.hpp"
#include "draw/meshes.hpp"
#include "mesh_geometry.hpp"

namespace korvel {
namespace {

using namespace korvel::test;

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr double kPi = std::numbers::pi;
// Alpha 0.5 shows that the colour checks carry alpha through, not only the opaque channels.
const Color kHalfRed{1.0f, 0.0f, 0.0f, 0.5f};

// Four cubic arcs stray from the true circle by at most this fraction of the radius.
constexpr double kArcError = 3e-4;

TEST(RectangleMesh, FourCornersTwoTriangles) {
    // Traced: centre (1, 2), width 4 and height 2 give x = 1 ± 2 and y = 2 ± 1, so the corners run
    // counter-clockwise from (-1, 1).
    const Mesh m = rectangle_mesh(kHalfRed, 1.0f, 2.0f, 4.0f, 2.0f);
    ASSERT_EQ(m.vertices.size(), 4u);
    const std::vector<std::pair<float, float>> corners{{-1, 1}, {3, 1}, {3, 3}, {-1, 3}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(m.vertices[i].x, corners[i].first);
        EXPECT_EQ(m.vertices[i].y, corners[i].second);
    }
    // The two triangles share the diagonal from corner 0 to corner 2.
    EXPECT_EQ(m.indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
    expect_color(m, kHalfRed);
    EXPECT_TRUE(empty(rectangle_mesh(kHalfRed, kNan, 0, 1, 1)));
    EXPECT_TRUE(empty(rectangle_mesh(kHalfRed, 0, 0, kInf, 1)));
}

struct DiscCase {
    float cx, cy, r;
};

TEST(DiscMesh, CoversTheCircleWithinTolerance) {
    // The radii span four orders of magnitude, so the flattening is judged on large and tiny
    // circles alike.
    for (const DiscCase& c : {DiscCase{0.5f, -0.25f, 1.0f}, DiscCase{0, 0, 0.04f}, DiscCase{-1, 1, 1e-4f}}) {
        SCOPED_TRACE(c.r);
        const Mesh m = disc_mesh(kHalfRed, c.cx, c.cy, c.r);
        ASSERT_TRUE(well_formed(m));
        ASSERT_GE(m.vertices.size(), 4u);
        expect_color(m, kHalfRed);
        // The point sits slightly off centre so it does not lie on a fan edge, where the strict
        // coverage test would count zero.
        EXPECT_EQ(coverage(m, {c.cx + 0.013f * c.r, c.cy + 0.007f * c.r}), 1);  // off the fan's edges
        EXPECT_EQ(coverage(m, {c.cx + 1.01f * c.r, c.cy}), 0);
        // The vertices lie on the arcs, and each chord stays within the tolerance of them.
        double max_sag = 0.0;
        for (std::size_t i = 0; i < m.vertices.size(); ++i) {
            // The index wraps back to vertex 0, treating the vertices as a closed ring. Every
            // vertex must lie on the circle, so the fan can have no centre vertex.
            const Point a = position(m.vertices[i]), b = position(m.vertices[(i + 1) % m.vertices.size()]);
            const double ra = std::hypot(a.x - c.cx, a.y - c.cy);
            EXPECT_NEAR(ra, c.r, c.r * kArcError + 1e-6);
            const Point mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
            // Sag is the radius minus the distance from the centre to the chord's midpoint.
            max_sag = std::max(max_sag, double(c.r) - std::hypot(mid.x - c.cx, mid.y - c.cy));
        }
        EXPECT_LE(max_sag, kCurveTolerance + c.r * kArcError);
        const double area = kPi * c.r * c.r;
        // Chords cut inside by at most the tolerance along a perimeter of 2πr, and the arcs
        // themselves may be off by kArcError.
        EXPECT_NEAR(mesh_area(m), area, 2 * kPi * c.r * kCurveTolerance + 2 * kArcError * area);
    }
}

// This is a lower bound on sag: for r = 1 the largest sag must reach a quarter of the tolerance,
// so the arc is not split into far more chords than needed.
TEST(DiscMesh, LargeDiscIsNotFlattenedNeedlesslyFine) {
    const Mesh m = disc_mesh(kWhite, 0, 0, 1.0f);
    double max_sag = 0.0;
    for (std::size_t i = 0; i + 1 < m.vertices.size(); ++i) {
        const Point a = position(m.vertices[i]), b = position(m.vertices[i + 1]);
        max_sag = std::max(max_sag, 1.0 - std::hypot((a.x + b.x) / 2, (a.y + b.y) / 2));
    }
    EXPECT_GE(max_sag, kCurveTolerance / 4);
}

TEST(DiscMesh, ADiscBeyondEveryFrameCostsNoMoreThanOneThatFillsIt) {
    // Holding every point a frame can show (at most 4096 units out): four corners, covering them.
    const Mesh huge = disc_mesh(kHalfRed, 1e3f, -2e3f, 5e5f);
    ASSERT_EQ(huge.vertices.size(), 4u);
    expect_color(huge, kHalfRed);
    // Points off the fan's diagonal, out to the corners of the reach of frames.
    for (const Point p : {Point{1, 2}, Point{4096, 4000}, Point{-4096, 4096}, Point{-4000, -4096}, Point{4096, -4096}}) {
        EXPECT_EQ(coverage(huge, p), 1) << p.x << " " << p.y;
    }
    // Wholly out of reach of every frame: nothing to draw.
    EXPECT_TRUE(empty(disc_mesh(kWhite, 1e6f, 0, 5e5f)));
    EXPECT_TRUE(empty(disc_mesh(kWhite, 5000, 5000, 10)));
    // Crossing the reach of frames: flattened as usual.
    EXPECT_GT(disc_mesh(kWhite, 4100, 0, 10).vertices.size(), 4u);
    EXPECT_GT(disc_mesh(kWhite, 0, 0, 4000).vertices.size(), 4u);
    // A line thicker than any frame: its body and two corner-square caps.
    EXPECT_EQ(line_mesh(kWhite, -0.5f, 0, 0.5f, 0, 1e6f).vertices.size(), 12u);
}

TEST(DiscMesh, UndrawableInputIsEmpty) {
    for (const DiscCase& c : {DiscCase{kNan, 0, 1}, DiscCase{0, kInf, 1}, DiscCase{0, 0, kNan}, DiscCase{0, 0, 0},
                              DiscCase{3e38f, 0, 3e38f}}) {
        EXPECT_TRUE(empty(disc_mesh(kWhite, c.cx, c.cy, c.r))) << c.cx << " " << c.cy << " " << c.r;
    }
}

TEST(LineMesh, BodyThenStartCapThenEndCap) {
    const float x1 = 0.1f, y1 = 0.2f, x2 = 0.4f, y2 = 0.6f, thickness = 0.1f;
    const Mesh m = line_mesh(kHalfRed, x1, y1, x2, y2, thickness);
    // Each cap is a disc of half the thickness, 0.05.
    const Mesh start = disc_mesh(kHalfRed, x1, y1, 0.05f), end = disc_mesh(kHalfRed, x2, y2, 0.05f);
    ASSERT_TRUE(well_formed(m));
    expect_color(m, kHalfRed);
    ASSERT_EQ(m.vertices.size(), 4 + start.vertices.size() + end.vertices.size());
    ASSERT_EQ(m.indices.size(), 6 + start.indices.size() + end.indices.size());
    EXPECT_EQ(std::vector<std::uint32_t>(m.indices.begin(), m.indices.begin() + 6),
              (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));

    // The normal is (-dy, dx) / len * half: here (-0.4, 0.3) / 0.5 * 0.05.
    const std::vector<Point> body{{0.06f, 0.23f}, {0.36f, 0.63f}, {0.44f, 0.57f}, {0.14f, 0.17f}};
    // Traced with dx = 0.3, dy = 0.4 and normal (-0.04, 0.03): start + n = (0.06, 0.23), end + n =
    // (0.36, 0.63), end - n = (0.44, 0.57), start - n = (0.14, 0.17).
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(m.vertices[i].x, body[i].x, 1e-6);
        EXPECT_NEAR(m.vertices[i].y, body[i].y, 1e-6);
    }
    // The caps are copies of the disc meshes. Positions match exactly, and indices are shifted by
    // the vertices placed before them.
    auto expect_cap = [&](const Mesh& cap, std::size_t first_vertex, std::size_t first_index) {
        for (std::size_t i = 0; i < cap.vertices.size(); ++i) {
            EXPECT_EQ(m.vertices[first_vertex + i].x, cap.vertices[i].x);
            EXPECT_EQ(m.vertices[first_vertex + i].y, cap.vertices[i].y);
        }
        for (std::size_t i = 0; i < cap.indices.size(); ++i) {
            EXPECT_EQ(m.indices[first_index + i], cap.indices[i] + first_vertex);
        }
    };
    expect_cap(start, 4, 6);
    expect_cap(end, 4 + start.vertices.size(), 6 + start.indices.size());
}

TEST(LineMesh, CapsOverlapTheBody) {
    const Mesh m = line_mesh(kHalfRed, 0, 0, 1, 0, 0.1f);
    const double cap_area = mesh_area(disc_mesh(kHalfRed, 0, 0, 0.05f));
    // The body is 1 × 0.1. Both caps are whole discs, so their areas add in full even where they
    // overlap the body.
    EXPECT_NEAR(mesh_area(m), 0.1 + 2 * cap_area, 1e-6);
    EXPECT_EQ(coverage(m, {0.5f, 0.01f}), 1);   // body only
    EXPECT_EQ(coverage(m, {0.01f, 0.01f}), 2);  // body and start cap: painted twice
    EXPECT_EQ(coverage(m, {0.99f, -0.01f}), 2);
    // At x = -0.03 the point lies behind the start, within 0.05 of it but outside the body.
    EXPECT_EQ(coverage(m, {-0.03f, 0.001f}), 1);  // start cap beyond the body
    // At y = 0.06 the point is beyond the half width of 0.05 and far from both caps.
    EXPECT_EQ(coverage(m, {0.5f, 0.06f}), 0);
}

TEST(LineMesh, CoincidentEndsDrawOneDot) {
    // The ends are only 1e-7 apart, so the direction cannot give a usable normal.
    const Mesh m = line_mesh(kWhite, 0.3f, 0.3f, 0.3f, 0.3f + 1e-7f, 0.1f);
    ASSERT_TRUE(well_formed(m));
    // The normal falls back to (0, half): the body is a vertical segment of zero area.
    EXPECT_NEAR(m.vertices[0].y - m.vertices[3].y, 0.1f, 1e-6);
    EXPECT_EQ(m.vertices[0].x, m.vertices[3].x);
    const double cap_area = mesh_area(disc_mesh(kWhite, 0.3f, 0.3f, 0.05f));
    EXPECT_NEAR(mesh_area(m), 2 * cap_area, 1e-6);
    // At y = 0.34 the point is 0.04 from both ends, inside both caps. At 0.36 it is 0.06 away,
    // outside both.
    EXPECT_EQ(coverage(m, {0.3f, 0.34f}), 2);
    EXPECT_EQ(coverage(m, {0.3f, 0.36f}), 0);
}

TEST(LineMesh, NonFiniteInputIsEmpty) {
    EXPECT_TRUE(empty(line_mesh(kWhite, kNan, 0, 1, 1, 0.1f)));
    EXPECT_TRUE(empty(line_mesh(kWhite, 0, 0, 1, kInf, 0.1f)));
    EXPECT_TRUE(empty(line_mesh(kWhite, 0, 0, 1, 1, kNan)));
}

// Vertex i sits at angle phase + 2π·i·step/n. Step 2 visits every other point, so n = 5 traces a
// star.
std::vector<Point> regular_polygon(int n, double radius, double phase = 0.0, int step = 1) {
    std::vector<Point> points;
    for (int i = 0; i < n; ++i) {
        const double a = phase + 2 * kPi * i * step / n;
        points.push_back({float(radius * std::cos(a)), float(radius * std::sin(a))});
    }
    return points;
}

struct PolygonCase {
    std::string name;
    std::vector<Point> points;
    double area;
};

std::vector<PolygonCase> polygon_cases() {
    // A five-pointed star through its outer points in star order: its tips without the
    // central pentagon, whose circumradius is R cos 72 / cos 36.
    const double inner = std::cos(2 * kPi / 5) / std::cos(kPi / 5);
    // The tips and inner corners form ten triangles from the centre, each 0.5 · 1 · inner · sin
    // 36°.
    const double star_union = 10 * 0.5 * inner * std::sin(kPi / 5);
    // The centre pentagon is crossed twice by the star, so even-odd leaves it out: its area
    // 2.5·r²·sin 72° is subtracted.
    const double pentagon = 2.5 * inner * inner * std::sin(2 * kPi / 5);
    std::vector<Point> twice = regular_polygon(5, 1.0);
    // Traced twice, every inside point is crossed an even number of times, so the expected area is
    // zero.
    twice.insert(twice.end(), twice.begin(), twice.end());
    // Hexagon: a 1 × 1.6 rectangle plus two side triangles of 0.4 each gives 2.4. Bow-tie: two
    // triangles of 0.25 meeting at (0.5, 0.5).
    return {
        {"convex square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1.0},
        {"clockwise hexagon with repeated and collinear points",
         {{1, 0}, {0.5f, -0.8f}, {0.5f, -0.8f}, {-0.5f, -0.8f}, {-1, 0}, {-0.5f, 0.8f}, {0, 0.8f}, {0.5f, 0.8f}, {1, 0}},
         2.4},
        {"concave L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3.0},
        {"star", regular_polygon(5, 1.0, kPi / 2, 2), star_union - pentagon},
        {"bow-tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, 0.5},
        {"pentagon wound twice", twice, 0.0},
    };
}

TEST(PolygonMesh, EvenOddFill) {
    for (const PolygonCase& c : polygon_cases()) {
        SCOPED_TRACE(c.name);
        const Mesh m = polygon_mesh(c.points, kHalfRed);
        ASSERT_TRUE(well_formed(m));
        expect_color(m, kHalfRed);
        // mesh_area counts overlaps twice, so matching the even-odd area also shows that no
        // triangles overlap.
        EXPECT_NEAR(mesh_area(m), c.area, 1e-5);
        expect_even_odd_fill(m, {c.points});
    }
}

TEST(PolygonMesh, StarLeavesItsCentreUncovered) {
    const Mesh m = polygon_mesh(regular_polygon(5, 1.0, kPi / 2, 2), kWhite);
    EXPECT_EQ(coverage(m, {0.0f, 0.0f}), 0);
    // (0, 0.9) lies in the top tip, at phase π/2.
    EXPECT_EQ(coverage(m, {0.0f, 0.9f}), 1);
}

TEST(PolygonMesh, UndrawableInputIsEmpty) {
    // Two points enclose nothing. The next two cases have a NaN or an infinite coordinate.
    EXPECT_TRUE(empty(polygon_mesh(std::vector<Point>{{0, 0}, {1, 0}}, kWhite)));
    EXPECT_TRUE(empty(polygon_mesh(std::vector<Point>{{0, 0}, {1, 0}, {0, kNan}}, kWhite)));
    EXPECT_TRUE(empty(polygon_mesh(std::vector<Point>{{0, 0}, {1, 0}, {kInf, 1}, {0, 1}}, kWhite)));
}

}  // namespace
}  // namespace korvel
