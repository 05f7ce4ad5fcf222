/*
 * Checks stroke_path_mesh, which turns path commands into a triangle mesh of a given width with
 * round joins and caps. Each case's centre line is compared with 20000 scattered points: points
 * nearer than half the width less kCurveTolerance must be painted, and points farther than half
 * the width never. Where the path does not fold back on itself, inner points must be painted
 * exactly once, and the summed triangle area must match the closed-form area. Zero-length
 * sub-paths, a cubic arc, and non-finite, non-positive or overflowing input are checked
 * separately.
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
using Commands = std::vector<PathCommand>;

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr double kPi = std::numbers::pi;
const Color kHalfRed{1.0f, 0.0f, 0.0f, 0.5f};

// Requires at least one point: it always emits a move_to to the first point, then a line_to for
// each of the rest.
Commands polyline(const std::vector<Point>& points, bool closed) {
    Commands c{PathCommand::move_to(points[0].x, points[0].y)};
    for (std::size_t i = 1; i < points.size(); ++i) c.push_back(PathCommand::line_to(points[i].x, points[i].y));
    if (closed) c.push_back(PathCommand::close());
    return c;
}

struct StrokeCase {
    std::string name;
    std::vector<Point> points;
    bool closed;
    float width;
    // A negative area means no closed form is checked (see the c.area > 0 guard).
    double area;             // of the stroked region
    bool overlaps_itself;    // the path turns back within its width, so triangles may overlap
};

std::vector<StrokeCase> stroke_cases() {
    // h is the half width of the 0.1 strokes.
    const double h = 0.05;
    std::vector<Point> wave;
    // 201 points from x = -1 to 1 in steps of 0.01 give many short segments with changing turns.
    for (int i = 0; i <= 200; ++i) {
        const float x = -1.0f + 0.01f * i;
        wave.push_back({x, 0.3f * std::sin(6.0f * x)});
    }
    // Closed square traced: (1+2h)² less the four corner pieces (4-π)h², minus the inner (1-2h)²,
    // gives 8h - (4-π)h². A reversal covers the same region as a straight stroke, but its
    // triangles overlap.
    return {
        // A straight stroke is its length times its width plus the two half-disc caps.
        {"straight", {{0, 0}, {1, 0}}, false, 0.1f, 0.1 + kPi * h * h, false},
        // Two bodies less their shared corner square, two caps, and a quarter disc outside the turn.
        {"right angle", {{0, 0}, {1, 0}, {1, 1}}, false, 0.1f, 4 * h - h * h + 1.25 * kPi * h * h, false},
        {"right angle turning right", {{0, 0}, {1, 0}, {1, -1}}, false, 0.1f, 4 * h - h * h + 1.25 * kPi * h * h,
         false},
        // The outer rounded square less the inner square.
        {"closed square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true, 0.1f, 8 * h - (4 - kPi) * h * h, false},
        {"sharp zigzag", {{-1, 0}, {0, 0.2f}, {-1, 0.4f}, {0, 0.6f}}, false, 0.1f, -1.0, false},
        {"dense wave", wave, false, 0.1f, -1.0, false},
        {"reversal", {{0, 0}, {1, 0}, {0.5f, 0}}, false, 0.1f, 0.1 + kPi * h * h, true},
        {"closed back and forth", {{0, 0}, {1, 0}}, true, 0.1f, 0.1 + kPi * h * h, true},
    };
}

TEST(StrokePathMesh, CoversExactlyThePointsWithinHalfWidth) {
    for (const StrokeCase& c : stroke_cases()) {
        SCOPED_TRACE(c.name);
        const Mesh m = stroke_path_mesh(polyline(c.points, c.closed), kHalfRed, c.width);
        ASSERT_TRUE(well_formed(m));
        ASSERT_FALSE(m.indices.empty());
        expect_color(m, kHalfRed);
        const double half = c.width / 2.0;
        // No vertex may lie beyond half the width from the centre line, so the mesh never reaches
        // outside the stroke.
        for (const MeshVertex& v : m.vertices) {
            ASSERT_LE(distance_to_polyline(position(v), c.points, c.closed), half + 1e-6);
        }
        for (Point p : sample_points({-1.2f, -1.2f}, {1.2f, 1.2f}, 20000)) {
            const double d = distance_to_polyline(p, c.points, c.closed);
            const int painted = coverage(m, p);
            // The band between half - kCurveTolerance and half is not checked, since flattened
            // round parts may fall short there.
            if (d < half - kCurveTolerance) {
                ASSERT_GE(painted, 1) << "at " << p.x << ", " << p.y;
                if (!c.overlaps_itself) {
                    ASSERT_EQ(painted, 1) << "at " << p.x << ", " << p.y;
                }
            } else if (d > half) {
                ASSERT_EQ(painted, 0) << "at " << p.x << ", " << p.y;
            }
        }
        // Round parts flatten to chords within tolerance, cutting less than their length times it.
        if (c.area > 0 && !c.overlaps_itself) {
            EXPECT_NEAR(mesh_area(m), c.area, 1.25 * kPi * c.width * kCurveTolerance);
        }
    }
}

TEST(StrokePathMesh, CurvedPath) {
    // A quarter of the unit circle: its length times the width plus the caps.
    const Commands arc{PathCommand::move_to(1, 0), PathCommand::cubic_to(1, 0.5522848f, 0.5522848f, 1, 0, 1)};
    const Mesh m = stroke_path_mesh(arc, kWhite, 0.1f);
    ASSERT_TRUE(well_formed(m));
    EXPECT_NEAR(mesh_area(m), kPi / 2 * 0.1 + kPi * 0.05 * 0.05, 5e-4);
    // The point at angle 0.7 on the unit circle lies on the arc's centre line. (0.5, 0.5) is about
    // 0.29 from it.
    EXPECT_EQ(coverage(m, {float(std::cos(0.7)), float(std::sin(0.7))}), 1);
    EXPECT_EQ(coverage(m, {0.5f, 0.5f}), 0);
}

TEST(StrokePathMesh, ZeroLengthSubPathIsADot) {
    // A sub-path whose line returns to its start is drawn as a dot of radius 0.05. A lone move_to
    // draws nothing.
    const Mesh dot = stroke_path_mesh(Commands{PathCommand::move_to(0.2f, 0.2f), PathCommand::line_to(0.2f, 0.2f)},
                                      kWhite, 0.1f);
    EXPECT_NEAR(mesh_area(dot), kPi * 0.05 * 0.05, kPi * 0.1 * kCurveTolerance);
    // Traced: (0.21, 0.23) lies about 0.032 from the centre, inside the dot. (0.2, 0.26) lies 0.06
    // away, outside it.
    EXPECT_EQ(coverage(dot, {0.21f, 0.23f}), 1);
    EXPECT_EQ(coverage(dot, {0.2f, 0.26f}), 0);
    EXPECT_TRUE(empty(stroke_path_mesh(Commands{PathCommand::move_to(0.2f, 0.2f)}, kWhite, 0.1f)));
}

TEST(StrokePathMesh, UndrawableInputIsEmpty) {
    const Commands line = polyline({{0, 0}, {1, 0}}, false);
    EXPECT_TRUE(empty(stroke_path_mesh({}, kWhite, 0.1f)));
    EXPECT_TRUE(empty(stroke_path_mesh(line, kWhite, 0.0f)));
    EXPECT_TRUE(empty(stroke_path_mesh(line, kWhite, -0.1f)));
    EXPECT_TRUE(empty(stroke_path_mesh(line, kWhite, kNan)));
    EXPECT_TRUE(empty(stroke_path_mesh(polyline({{0, 0}, {kNan, 0}}, false), kWhite, 0.1f)));
    // The values are finite, but adding half the width, 1.5e38, to 3e38 exceeds the float maximum
    // of about 3.4e38.
    EXPECT_TRUE(empty(stroke_path_mesh(polyline({{-3e38f, 0}, {3e38f, 0}}, false), kWhite, 3e38f)));
}

}  // namespace
}  // namespace korvel
