/*
 * Checks the axes frame and the graphs drawn on it. Data ranges are mapped onto a width-by-height
 * world box centred on the origin, so most expected numbers are fractions of 1.6 and 0.9.
 * Validation tables list inputs in the order the checks run. Piece tests count lines, labels and
 * rectangles and locate those whose position matters. Local helpers build default axes and simple
 * graph functions that return Result<float>.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>

#include "shapes/axes_frame.hpp"
#include "shapes/axes_graphs.hpp"

namespace korvel {
namespace {

// Returning empty text on success lets a table mark passing cases with "".
std::string message_of(const Status& s) { return s ? std::string() : s.error().message; }

// Width 1.6 and height 0.9. The last field, 0.05, is the label size that one check case sets to 0.
AxesParams axes(DataRange x, DataRange y) { return {x, y, 1.6f, 0.9f, kWhite, 0.005f, 0.05f}; }

GraphFunction constant(float value) {
    // The lambda keeps its own copy of value and ignores x.
    return [value](float) -> Result<float> { return value; };
}
GraphFunction identity() {
    return [](float x) -> Result<float> { return x; };
}

// Spreading [-1, 1] over width 1.6 and height 0.9 puts data (1, 1) at world (0.8, 0.45), and
// axes_to_data maps it back.
TEST(Axes, MappingAndInverse) {
    const AxesParams a = axes({-1, 1}, {-1, 1});
    EXPECT_EQ(axes_to_world(a, 0, 0).x, 0.0f);
    EXPECT_FLOAT_EQ(axes_to_world(a, 1, 1).x, 0.8f);
    EXPECT_FLOAT_EQ(axes_to_world(a, 1, 1).y, 0.45f);
    const Point back = axes_to_data(a, {0.8f, 0.45f});
    EXPECT_FLOAT_EQ(back.x, 1.0f);
    EXPECT_FLOAT_EQ(back.y, 1.0f);
}

TEST(Axes, ChecksInOrder) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Min, max and step are all NaN, but only min is named, so min is checked first.
    EXPECT_EQ(message_of(check_range({nan, nan, nan})), "range min must be finite");
    EXPECT_EQ(message_of(check_range({0, 1, nan})), "range step must be finite");
    // In these cases, max equal to min fails before the zero step is looked at. 10 / 0.001 = 10000
    // steps pass, while 10 / 0.0001 = 100000 exceeds 20000 on either axis. A zero label size is
    // reported last.
    const struct {
        AxesParams params;
        const char* message;
    } cases[] = {
        {axes({1, 1, 0}, {0, 1}), "range max must be greater than min"},
        {axes({0, 1, 0}, {0, 1}), "Axes.x_step must be a finite value > 0"},
        {axes({0, 10, 0.001f}, {0, 1}), ""},  // 10000 steps are within the limit
        {axes({0, 10, 0.0001f}, {0, 1}), "Axes.x_step produces too many steps; maximum is 20000"},
        {axes({0, 1}, {0, 10, 0.0001f}), "Axes.y_step produces too many steps; maximum is 20000"},
        {{{0, 1}, {0, 1}, 1, 1, kWhite, 1, 0}, "Axes.label_size must be a finite value > 0"},
    };
    for (const auto& c : cases) EXPECT_EQ(message_of(check_axes(c.params)), c.message);
}

TEST(Axes, PiecesHaveTicksOnlyAtWholeNonZeroValues) {
    // With x in [-3, 3] and y in [-2, 2], the 22 pieces are two axis lines plus a tick and a label
    // for each whole non-zero value. That is 6 values on x and 4 on y: 2 + 12 + 8.
    const auto pieces = axes_pieces(axes({-3, 3}, {-2, 2}));
    ASSERT_TRUE(pieces);
    ASSERT_EQ(pieces->size(), 22u);
    std::vector<std::string> labels;
    for (const auto& p : *pieces) {
        if (auto* t = std::get_if<prim::Text>(&p)) labels.push_back(t->content);
    }
    const std::vector<std::string> expected{"-3", "-2", "-1", "1", "2", "3", "-2", "-1", "1", "2"};
    EXPECT_EQ(labels, expected);
    // Piece 2 is the first tick, at x = -3, which maps to -3 / 3 x 0.8 = -0.8; it reaches 0.02
    // below the axis.
    const auto& tick = std::get<prim::Line>((*pieces)[2]);
    EXPECT_FLOAT_EQ(tick.x1, -0.8f);
    EXPECT_FLOAT_EQ(tick.y1, -0.02f);
    // [0.2, 0.8] holds no whole value, leaving only the two axes. [0, 2] with step 0.5 has the
    // whole non-zero values 1 and 2 on x, and 1 on y.
    EXPECT_EQ(axes_pieces(axes({0.2f, 0.8f, 0.5f}, {0.2f, 0.8f}))->size(), 2u);
    EXPECT_EQ(axes_pieces(axes({0, 2, 0.5f}, {0, 1}))->size(), 2u + 2u * 2u + 2u);
}

TEST(AxesGraphs, DiscontinuitiesLeaveOutTheCrossingSegment) {
    const AxesParams a = axes({-1, 1}, {-1, 1});
    // Five samples of y = x over [-1, 1] fall at -1, -0.5, 0, 0.5 and 1, giving four segments.
    // With a discontinuity at 0 the segment ending there is dropped, so piece 1 starts at x = 0.
    const auto pieces = graph_pieces(a, identity(), {{-1, 1}, 5, 0.008f, kWhite, {0.0f}});
    ASSERT_TRUE(pieces);
    ASSERT_EQ(pieces->size(), 3u);
    EXPECT_FLOAT_EQ(std::get<prim::Line>((*pieces)[1]).x1, 0.0f);
    // The lower bound's message has no method prefix, while the upper bound's does.
    EXPECT_EQ(message_of(check_samples(1, "get_graph")), "samples must be >= 2");
    EXPECT_EQ(message_of(check_samples(10001, "get_graph")), "get_graph.samples must be <= 10000");
    EXPECT_EQ(graph_interval(a, DataRange{1, 1}).error().message, "x_range max must be greater than min");
    // A single infinite function value fails the whole graph.
    const GraphFunction bad = [](float) -> Result<float> { return std::numeric_limits<float>::infinity(); };
    EXPECT_EQ(graph_pieces(a, bad, {{-1, 1}, 5, 0.008f, kWhite, {}}).error().message,
              "function output must be finite");
}

TEST(AxesGraphs, RiemannRectanglesEndAtTheInterval) {
    const AxesParams a = axes({0, 1}, {0, 1});
    // dx 0.3 over [0, 1] gives rectangles of 0.3, 0.3 and 0.3, then a last one of 0.1 that stops
    // at 1, each scaled by 1.6 in world width. Height 1 fills the 0.9 world height.
    const auto rects = riemann_rectangles(a, constant(1), {0, 1}, 0.3f, SampleType::Left, kRiemannColor);
    ASSERT_TRUE(rects);
    ASSERT_EQ(rects->size(), 4u);
    EXPECT_NEAR(std::get<prim::Rectangle>(rects->back()).width, 0.1f * 1.6f, 1e-5f);
    EXPECT_NEAR(std::get<prim::Rectangle>(rects->front()).width, 0.3f * 1.6f, 1e-5f);
    EXPECT_FLOAT_EQ(std::get<prim::Rectangle>(rects->front()).height, 0.9f);
    std::vector<float> sampled;
    // The recorder captures sampled by reference and logs each x the rectangles ask for.
    const GraphFunction record = [&](float x) -> Result<float> {
        sampled.push_back(x);
        return -1.0f;
    };
    // Center sampling with dx 0.5 asks at 0.25 and 0.75. The value -1 on y in [-1, 1] gives a
    // rectangle 0.45 high below the axis, centred at -0.225.
    const auto below = riemann_rectangles(axes({0, 1}, {-1, 1}), record, {0, 1}, 0.5f, SampleType::Center, kWhite);
    ASSERT_TRUE(below);
    EXPECT_EQ(sampled, (std::vector<float>{0.25f, 0.75f}));
    EXPECT_FLOAT_EQ(std::get<prim::Rectangle>(below->front()).cy, -0.225f);  // hangs below the axis
    // The name is matched case-sensitively, and "middle" is accepted as center.
    EXPECT_EQ(parse_sample_type("Left").error().message,
              "unknown input_sample_type \"Left\"; expected left, right, or center");
    EXPECT_EQ(parse_sample_type("middle").value(), SampleType::Center);
    // dx 1e-5 over [0, 1] would need 100000 rectangles.
    EXPECT_EQ(message_of(check_riemann_dx({0, 1}, 0)), "get_riemann_rectangles.dx must be a finite value > 0");
    EXPECT_EQ(message_of(check_riemann_dx({0, 1}, 1e-5f)),
              "get_riemann_rectangles.dx produces too many steps; maximum is 20000");
}

TEST(AxesGraphs, TangentHasTheWorldLengthAndDegenerateSecantsFail) {
    const AxesParams a = axes({0, 1}, {0, 2});
    const auto line = tangent_line(a, constant(1), 0.5f, 0.35f, 0.001f, 0.005f, kWhite);
    ASSERT_TRUE(line);
    EXPECT_FLOAT_EQ(line->y1, 0.0f);
    EXPECT_FLOAT_EQ(line->y2, 0.0f);
    EXPECT_FLOAT_EQ(line->x2 - line->x1, 0.35f);
    EXPECT_NEAR((line->x1 + line->x2) / 2, 0.0f, 1e-6f);
    // For y = x the line leans, but its world length is still the requested 1.0.
    const auto slope = tangent_line(a, identity(), 0.5f, 1.0f, 0.001f, 0.005f, kWhite);
    ASSERT_TRUE(slope);
    EXPECT_NEAR(std::hypot(slope->x2 - slope->x1, slope->y2 - slope->y1), 1.0f, 1e-5f);
    // A step of 1e-12 cannot move 0.5 in float, so both secant samples coincide.
    const auto degenerate = tangent_line(a, constant(1), 0.5f, 0.35f, 1e-12f, 0.005f, kWhite);
    EXPECT_EQ(degenerate.error().message, "get_tangent_line: tangent direction is degenerate");
}

TEST(AxesGraphs, AreaAndGuideLines) {
    const AxesParams a = axes({0, 1}, {0, 1});
    // Three samples of y = x plus two more points make five. The last point closes down to the x
    // axis at (0.8, -0.45), where -0.45 is the world y of data 0.
    const auto area = area_polygon(a, identity(), {0, 1}, 3, kAreaColor);
    ASSERT_TRUE(area);
    ASSERT_EQ(area->points.size(), 5u);
    EXPECT_FLOAT_EQ(area->points[0].y, -0.45f);
    EXPECT_FLOAT_EQ(area->points[4].x, 0.8f);
    EXPECT_FLOAT_EQ(area->points[4].y, -0.45f);
    // Both guides run to data (1, 1). The horizontal one starts at world x -0.8 and the vertical
    // one at world y -0.45, the world positions of data 0.
    const auto h = guide_line(a, GuideKind::Horizontal, 1, 1, 0.005f, kWhite);
    ASSERT_TRUE(h && *h);
    EXPECT_FLOAT_EQ((*h)->x1, -0.8f);
    EXPECT_FLOAT_EQ((*h)->y1, 0.45f);
    const auto v = guide_line(a, GuideKind::Vertical, 1, 1, 0.005f, kWhite);
    ASSERT_TRUE(v && *v);
    EXPECT_FLOAT_EQ((*v)->x1, 0.8f);
    EXPECT_FLOAT_EQ((*v)->y1, -0.45f);
    // A point on the axis the line starts from has no guide line at all.
    for (const auto& [kind, x, y] : {std::tuple{GuideKind::Vertical, 0.5f, 0.0f}, std::tuple{GuideKind::Horizontal, 0.0f, 0.5f}}) {
        const auto none = guide_line(a, kind, x, y, 0.005f, kWhite);
        ASSERT_TRUE(none);
        EXPECT_FALSE(none->has_value());
    }
    // 3e38 fits in a float, but its world position does not, so the guide fails.
    EXPECT_EQ(guide_line(a, GuideKind::Vertical, 3e38f, 1, 0.005f, kWhite).error().message,
              "get_v_line_to_point.base produced a non-finite point");
}

}  // namespace
}  // namespace korvel
