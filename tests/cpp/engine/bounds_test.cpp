/*
 * Tests the axis-aligned bounding boxes the engine computes for each kind of primitive, as min and
 * max along x and y. Some bounds functions return a Result holding an optional box: the error
 * carries a field message, and an empty optional means the shape has no extent worth boxing.
 * Stroked paths are boxed from all their command points, including control points, widened by half
 * the stroke thickness. Text boxes come from a character-count estimate rather than from glyph
 * data.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/bounds.hpp"

namespace korvel {
namespace {

// EXPECT_FLOAT_EQ allows a few ulps, so sums such as 3 + 0.05 need not be exact.
void expect_box(const Bounds& b, float min_x, float max_x, float min_y, float max_y) {
    EXPECT_FLOAT_EQ(b.min_x, min_x);
    EXPECT_FLOAT_EQ(b.max_x, max_x);
    EXPECT_FLOAT_EQ(b.min_y, min_y);
    EXPECT_FLOAT_EQ(b.max_y, max_y);
}

TEST(Bounds, SimpleShapes) {
    expect_box(*circle_bounds({1, 2, 0.5f, kWhite}), 0.5f, 1.5f, 1.5f, 2.5f);
    expect_box(*dot_bounds(0, 0, 0.04f), -0.04f, 0.04f, -0.04f, 0.04f);
    expect_box(*rectangle_bounds({0, 0, 2, 1, kWhite}), -1, 1, -0.5f, 0.5f);
    // Both end points are widened by half the thickness, 0.05, on every side.
    expect_box(*line_bounds({0, 0, 3, 4, 0.1f, kWhite}), -0.05f, 3.05f, -0.05f, 4.05f);
    const Point tri[] = {{0, 0}, {1, 0}, {0, 1}};
    // polygon_bounds returns a Result of an optional box, hence the two dereferences.
    expect_box(**polygon_bounds(tri), 0, 1, 0, 1);
}

TEST(Bounds, AbsentOrInvalid) {
    const Point two[] = {{0, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    EXPECT_FALSE(*polygon_bounds(two));  // too few points is no error, even with NaN
    EXPECT_FALSE(*stroked_path_bounds({{}, kWhite, 0.1f}));
    EXPECT_EQ(circle_bounds({0, 0, -1, kWhite}).error().message, "Circle.radius must be a finite value > 0");
    EXPECT_EQ(tex_bounds(0, 0, 1, 0, "x").error().message, "Tex.font_size must be a finite value > 0");
    // The first argument becomes the type name shown in the message.
    EXPECT_EQ(text_bounds("Svg", 0, 0, 0, "x").error().message, "Svg.size must be a finite value > 0");
}

TEST(Bounds, StrokedPathCoversControlPointsAndUsesShortNames) {
    prim::StrokedPath path{{PathCommand::move_to(0, 0), PathCommand::quad_to(1, 2, 2, 0)}, kWhite, 0.2f};
    // The quad control point (1, 2) sets max_y to 2 even though the curve does not reach it, and
    // the 0.2 thickness adds 0.1 on each side.
    expect_box(**stroked_path_bounds(path), -0.1f, 2.1f, -0.1f, 2.1f);
    // v[1] is the control y of the quad command, which the message calls ctrl.y; a move_to point
    // is named by plain x and y.
    path.commands[1].v[1] = std::numeric_limits<float>::infinity();
    EXPECT_EQ(stroked_path_bounds(path).error().message, "StrokedPath.commands[1].ctrl.y must be finite");
    path.commands = {PathCommand::move_to(std::numeric_limits<float>::quiet_NaN(), 0)};
    EXPECT_EQ(stroked_path_bounds(path).error().message, "StrokedPath.commands[0].x must be finite");
}

TEST(Bounds, TextEstimate) {
    // 2 visible characters of "a b": half width 0.275 * 2 * size.
    expect_box(text_estimate(0, 0, 1, "a b"), -0.55f, 0.55f, -0.5f, 0.5f);
    // Nothing visible still counts one glyph, and at least a quarter size.
    expect_box(text_estimate(1, 1, 2, " \u3000"), 0.45f, 1.55f, 0, 2);
    // Long content is capped at three sizes.
    expect_box(text_estimate(0, 0, 0.5f, std::string(100, 'x')), -1.5f, 1.5f, -0.25f, 0.25f);
}

}  // namespace
}  // namespace korvel
