/*
 * Tests fill_path_mesh on path commands across several areas: even-odd filling over several
 * contours, unknown tags treated as line segments, and the sub-path rules around MoveTo and Close.
 * It also covers curve flattening within kCurveTolerance, empty output for non-finite input, and a
 * vertex bound for huge curves. Shapes are built with the short M, L and Z helpers and checked by
 * area, colour, well-formedness and coverage.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

#include "draw/flat_path.hpp"
#include "draw/meshes.hpp"
#include "mesh_geometry.hpp"

namespace korvel {
namespace {

using namespace korvel::test;
using Commands = std::vector<PathCommand>;

// Non-finite coordinates for the tests of undrawable input.
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
const PathCommand Z = PathCommand::close();

PathCommand M(float x, float y) { return PathCommand::move_to(x, y); }
PathCommand L(float x, float y) { return PathCommand::line_to(x, y); }

// MoveTo to the first point, LineTo through the rest, then Close; the contour must hold at least
// one point.
Commands closed_contour(const std::vector<Point>& points) {
    Commands c{M(points[0].x, points[0].y)};
    for (std::size_t i = 1; i < points.size(); ++i) c.push_back(L(points[i].x, points[i].y));
    c.push_back(Z);
    return c;
}

// Exact float equality, since the same input is expected to give the same mesh bit for bit.
void expect_same_mesh(const Mesh& a, const Mesh& b) {
    ASSERT_EQ(a.vertices.size(), b.vertices.size());
    for (std::size_t i = 0; i < a.vertices.size(); ++i) {
        EXPECT_EQ(a.vertices[i].x, b.vertices[i].x);
        EXPECT_EQ(a.vertices[i].y, b.vertices[i].y);
    }
    EXPECT_EQ(a.indices, b.indices);
}

TEST(FillPathMesh, EvenOddOverSeveralContours) {
    const std::vector<Point> outer{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const std::vector<Point> hole{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    const std::vector<Point> reversed_hole(hole.rbegin(), hole.rend());
    const std::vector<Point> overlapping{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    struct Case {
        const char* name;
        Contours contours;
        double area;
    };
    // The 2 x 2 square less its unit hole gives 3 whichever way the hole is wound, which even-odd
    // filling ignores. The overlapping squares give 4 + 4 less twice their 1 x 1 overlap, which is
    // 6.
    for (const Case& c : {Case{"square with a hole", {outer, hole}, 3.0},
                          Case{"hole wound the other way", {outer, reversed_hole}, 3.0},
                          Case{"overlapping squares", {outer, overlapping}, 6.0}}) {
        SCOPED_TRACE(c.name);
        Commands commands;
        for (const auto& contour : c.contours) {
            const Commands part = closed_contour(contour);
            commands.insert(commands.end(), part.begin(), part.end());
        }
        const Mesh m = fill_path_mesh(commands, kRed);
        ASSERT_TRUE(well_formed(m));
        expect_color(m, kRed);
        EXPECT_NEAR(mesh_area(m), c.area, 1e-5);
        expect_even_odd_fill(m, c.contours);
    }
}

TEST(FillPathMesh, UnknownTagsActAsLineTo) {
    const Commands reference{M(0, 0), L(1, 0), L(1, 1), L(0.2f, 0.7f), Z};
    const Mesh expected = fill_path_mesh(reference, kWhite);
    ASSERT_FALSE(expected.indices.empty());
    // Tags outside the known commands, up to the largest 32-bit value, must give the same mesh as
    // the LineTo commands they replace.
    for (std::uint32_t tag : {5u, 9u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(tag);
        Commands commands = reference;
        // Only the tags change, so the two commands keep their coordinates.
        commands[2].tag = tag;
        commands[3].tag = tag;
        expect_same_mesh(fill_path_mesh(commands, kWhite), expected);
    }
}

TEST(FillPathMesh, SubPathRules) {
    struct Case {
        const char* name;
        Commands commands;
        double area;
    };
    // A lone LineTo before any MoveTo draws nothing. The second MoveTo case adds a triangle of
    // legs 1 and 2 (area 1) to one of area 0.5, giving 1.5. The parabola from (0, 0) with control
    // (1, 1) to (2, 0) encloses two thirds of that triangle's area of 1. The cubic with control
    // distance 0.5522848 approximates a quarter of the unit circle, area pi/4.
    const std::vector<Case> cases{
        {"drawing before the first MoveTo is ignored", {L(5, 5), L(6, 5), M(0, 0), L(1, 0), L(0, 1), Z}, 0.5},
        {"drawing after Close is ignored", {M(0, 0), L(1, 0), L(0, 1), Z, L(1, 1), L(2, 1), L(1, 2), Z}, 0.5},
        {"an open sub-path fills as closed", {M(0, 0), L(1, 0), L(0, 1)}, 0.5},
        {"MoveTo ends the open sub-path", {M(0, 0), L(1, 0), L(0, 1), M(2, 0), L(3, 0), L(3, 2)}, 1.5},
        {"a lone MoveTo covers nothing", {M(0, 0)}, 0.0},
        {"quadratic segment", {M(0, 0), PathCommand::quad_to(1, 1, 2, 0), Z}, 2.0 / 3.0},
        {"cubic quarter circle",
         {M(0, 0), L(1, 0), PathCommand::cubic_to(1, 0.5522848f, 0.5522848f, 1, 0, 1), Z},
         std::numbers::pi / 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh m = fill_path_mesh(c.commands, kWhite);
        ASSERT_TRUE(well_formed(m));
        // Flattening cuts at most tolerance times the curve's length.
        EXPECT_NEAR(mesh_area(m), c.area, 2.5 * kCurveTolerance);
    }
}

TEST(FillPathMesh, CurvesAreFlattenedWithinTolerance) {
    const Commands quarter{M(0, 0), L(1, 0), PathCommand::cubic_to(1, 0.5522848f, 0.5522848f, 1, 0, 1), Z};
    const Mesh m = fill_path_mesh(quarter, kWhite);
    // The flattened area may differ from pi/4 by at most the tolerance times the arc length pi/2,
    // plus slack for how closely the cubic matches the circle.
    EXPECT_LE(std::abs(mesh_area(m) - std::numbers::pi / 4), (std::numbers::pi / 2) * (kCurveTolerance + 3e-4));
    for (const MeshVertex& v : m.vertices) {
        const double r = std::hypot(v.x, v.y);
        // Only the origin corner lies within 0.5; every other vertex, (1, 0) and (0, 1) included,
        // should sit on the unit circle within 3e-4.
        if (r > 0.5) {
            EXPECT_NEAR(r, 1.0, 3e-4);
        }
    }
}

TEST(FillPathMesh, UndrawableInputIsEmpty) {
    EXPECT_TRUE(empty(fill_path_mesh({}, kWhite)));
    // A NaN or infinity in any point, control point or end point leaves the whole mesh empty, not
    // just the bad segment.
    EXPECT_TRUE(empty(fill_path_mesh(Commands{M(0, 0), L(kNan, 1), L(0, 1), Z}, kWhite)));
    EXPECT_TRUE(empty(fill_path_mesh(Commands{M(kInf, 0), L(1, 1), L(0, 1), Z}, kWhite)));
    EXPECT_TRUE(empty(fill_path_mesh(Commands{M(0, 0), PathCommand::quad_to(kNan, 0, 1, 1), Z}, kWhite)));
    EXPECT_TRUE(empty(fill_path_mesh(Commands{M(0, 0), PathCommand::cubic_to(0, 0, 1, kInf, 1, 1), Z}, kWhite)));
}

TEST(FillPathMesh, HugeCurvesStayBounded) {
    // Coordinates near the float limit must neither produce a malformed mesh nor flatten into more
    // than 20000 vertices.
    const Mesh m = fill_path_mesh(Commands{M(-3e37f, 0), PathCommand::quad_to(0, 3e37f, 3e37f, 0), Z}, kWhite);
    EXPECT_TRUE(well_formed(m));
    EXPECT_LE(m.vertices.size(), 20000u);
}

}  // namespace
}  // namespace korvel
