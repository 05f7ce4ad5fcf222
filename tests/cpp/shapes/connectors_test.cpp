/*
 * Tests connectors: straight and double arrows, braces and their labels, and curved lines and
 * arrows. The expected points come from the default tip size, brace depth and curve offset. They
 * also come from trim_by_arc_length, which shortens a point list along its length at either end.
 * Check tables show which rule is reported when several fail.
 */
#include <gtest/gtest.h>

#include "shapes/connectors.hpp"
#include "shapes_test_support.hpp"

namespace korvel::shapes {
namespace {

TEST(Arrow, ShaftStopsAtTheTip) {
    // From (0, 0) to (1, 0) the default tip is 0.1 long and 0.05 wide on each side, so the shaft
    // stops at 0.9. The default thickness is 0.02.
    const Pieces p = arrow_pieces(make_params(kArrow, Point{0, 0}, Point{1, 0}, kRed));
    ASSERT_EQ(p.size(), 2u);
    expect_line(p[0], 0, 0, 0.9f, 0);
    const auto& tip = polygon_points(p[1]);
    expect_point(tip[0], 1, 0);
    expect_point(tip[1], 0.9f, 0.05f);
    expect_point(tip[2], 0.9f, -0.05f);
    EXPECT_FLOAT_EQ(std::get<prim::Line>(p[0]).thickness, 0.02f);
}

TEST(Arrow, DoubleArrowOrderIsShaftEndTipStartTip) {
    // The shaft loses 0.1 at each end, and the pieces come as shaft, end tip, then start tip.
    const Pieces p = double_arrow_pieces(make_params(kDoubleArrow, Point{0, 0}, Point{1, 0}, kRed));
    ASSERT_EQ(p.size(), 3u);
    expect_line(p[0], 0.1f, 0, 0.9f, 0);
    expect_point(polygon_points(p[1])[0], 1, 0);
    expect_point(polygon_points(p[2])[0], 0, 0);
    expect_point(polygon_points(p[2])[1], 0.1f, 0.05f);  // the same half-width vector as the end tip
    expect_point(polygon_points(p[2])[2], 0.1f, -0.05f);
}

TEST(Arrow, ChecksInOrder) {
    struct Case {
        ArrowParams p;
        const char* message;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each case also breaks later rules. The non-finite x1 is reported before equal ends, and the
    // zero tip size before the NaN thickness.
    const Case cases[] = {
        {{{nan, 0}, {0, 0}, kRed, -1, -1}, "Arrow.x1 must be finite"},
        {{{0, 0}, {0, 0}, kRed, -1, -1}, "Arrow: start and end must differ"},
        {{{0, 0}, {1, 0}, kRed, 0, -1}, "Arrow.tip_size must be a finite value > 0"},
        {{{0, 0}, {1, 0}, kRed, 0.1f, nan}, "Arrow.thickness must be a finite value > 0"},
    };
    for (const Case& c : cases) EXPECT_EQ(check_arrow(c.p).error().message, c.message);
    EXPECT_TRUE(check_arrow(make_params(kArrow, Point{0, 0}, Point{1, 0}, kRed)));
}

TEST(Brace, ApexOnTheRightOfTheWalk) {
    // Walking along +x the right side is -y, so the apex at depth 0.15 is (0.5, -0.15). Reversing
    // the walk flips it to +0.15.
    expect_point(brace_apex(make_params(kBrace, Point{0, 0}, Point{1, 0}, kRed)), 0.5f, -0.15f);
    expect_point(brace_apex(make_params(kBrace, Point{1, 0}, Point{0, 0}, kRed)), 0.5f, 0.15f);
    BraceParams label = make_params(kBraceLabel, Point{0, 0}, Point{1, 0}, std::string("x"), kRed);
    // Pieces 1 and 2 are a line from the apex to the end, then the text 0.08 beyond the apex at
    // (0.5, -0.23).
    const Pieces p = brace_label_pieces(label);
    ASSERT_EQ(p.size(), 3u);
    expect_line(p[1], 0.5f, -0.15f, 1, 0);
    const auto& text = std::get<prim::Text>(p[2]);
    expect_point({text.cx, text.cy}, 0.5f, -0.23f);
    EXPECT_EQ(text.content, "x");
    EXPECT_FLOAT_EQ(text.size, 0.08f);
    label.label_size = 0;
    EXPECT_EQ(check_brace_label(label).error().message, "BraceLabel.label_size must be a finite value > 0");
    // Zero depth is reported although label_size is still 0, so depth is checked first.
    label.depth = 0;
    EXPECT_EQ(check_brace_label(label).error().message, "BraceLabel.depth must be a finite value > 0");
}

TEST(Curves, CurvedLineIsOneQuadratic) {
    // The control point is 0.2 left of the midpoint. The path is one move plus one command of tag
    // 2 carrying that control, whatever segments says. Segments below 2 still fail the check.
    CurveParams p = make_params(kCurvedArrow, Point{0, 0}, Point{1, 0}, kRed);
    p.segments = 3;
    expect_point(curve_control(p), 0.5f, 0.2f);
    const Pieces pieces = curved_line_pieces(p);
    const auto& path = std::get<prim::StrokedPath>(pieces[0]);
    ASSERT_EQ(path.commands.size(), 2u);
    EXPECT_EQ(path.commands[1].tag, 2u);
    expect_point({path.commands[1].v[0], path.commands[1].v[1]}, 0.5f, 0.2f);
    p.segments = 1;
    EXPECT_EQ(check_curved_line(p).error().message, "CurvedLine: segments must be >= 2");
}

TEST(Curves, TrimmingKeepsThePointCountAndCapsAtFortyFivePercent) {
    const std::vector<Point> line{{0, 0}, {0.5f, 0}, {1, 0}};
    // Trimming 0.2 from the end keeps three points spread evenly over the remaining 0.8: 0, 0.4
    // and 0.8.
    const std::vector<Point> t = trim_by_arc_length(line, 0.0f, 0.2f);
    ASSERT_EQ(t.size(), 3u);
    expect_point(t[1], 0.4f, 0);
    expect_point(t[2], 0.8f, 0);
    // Both trims are capped at 0.45 of the length, which leaves 0.45 to 0.55.
    const std::vector<Point> capped = trim_by_arc_length(line, 5.0f, 5.0f);  // each trim capped at 0.45
    expect_point(capped[0], 0.45f, 0);
    expect_point(capped[2], 0.55f, 0);
    const std::vector<Point> degenerate{{1, 1}, {1, 1}};
    // A zero-length line stays at its single point.
    expect_point(trim_by_arc_length(degenerate, 0.1f, 0.1f)[1], 1, 1);
}

TEST(Curves, CurvedArrowTipLengthIsAtLeastTwoAndAHalfThicknesses) {
    // A tip size of 0.01 is raised to 2.5 x 0.02 = 0.05. The straight shaft therefore ends at
    // 0.95, and the tip is 0.025 wide on each side.
    CurveParams p = make_params(kCurvedArrow, Point{0, 0}, Point{1, 0}, kRed);
    p.arc_offset = 0;
    p.tip_size = 0.01f;
    p.thickness = 0.02f;
    const Pieces pieces = curved_arrow_pieces(p);
    const auto& shaft = std::get<prim::StrokedPath>(pieces[0]);
    ASSERT_EQ(shaft.commands.size(), 17u);
    EXPECT_NEAR(shaft.commands.back().v[0], 0.95f, 1e-5f);
    const auto& tip = polygon_points(pieces[1]);
    expect_point(tip[0], 1, 0);
    EXPECT_NEAR(tip[1].y, 0.025f, 1e-6f);
    p.tip_size = 10;  // more than 0.45 of the curve: the shaft keeps 0.55 of it
    EXPECT_NEAR(std::get<prim::StrokedPath>(curved_arrow_pieces(p)[0]).commands.back().v[0], 0.55f, 1e-5f);
}

TEST(Curves, CurvedDoubleArrowOrderAndTips) {
    CurveParams p = make_params(kCurvedArrow, Point{0, 0}, Point{1, 0}, kRed);
    p.arc_offset = 0;
    // Unlike the straight double arrow, the curved one lists the start tip first, then the shaft,
    // then the end tip. The default tip here is 0.1 long.
    const Pieces pieces = curved_double_arrow_pieces(p);
    ASSERT_EQ(pieces.size(), 3u);
    const auto& start_tip = polygon_points(pieces[0]);
    expect_point(start_tip[0], 0, 0);
    EXPECT_NEAR(start_tip[1].x, 0.1f, 1e-5f);
    const auto& shaft = std::get<prim::StrokedPath>(pieces[1]);
    EXPECT_NEAR(shaft.commands.front().v[0], 0.1f, 1e-5f);
    expect_point(polygon_points(pieces[2])[0], 1, 0);
    p.thickness = 0;
    EXPECT_EQ(check_curved_double_arrow(p).error().message,
              "CurvedDoubleArrow.thickness must be a finite value > 0");
}

}  // namespace
}  // namespace korvel::shapes
