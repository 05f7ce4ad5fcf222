/*
 * Tests grid shapes: number, complex and polar planes, the number line, cell grids, the zoomable
 * view, polylines and the label formats they share. A validation case may break one rule or
 * several, so the expected message fixes the order the checks run in. Some cases sit exactly at
 * the 20000 limit or overflow a float. Piece tests trace world positions from ranges and steps,
 * and the order in which grid lines, axes, ticks and labels are emitted.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "shapes/grid_cells.hpp"
#include "shapes/grid_labels.hpp"
#include "shapes/grid_number_line.hpp"
#include "shapes/grid_planes.hpp"
#include "shapes/grid_plot.hpp"
#include "shapes/grid_view.hpp"
#include "shapes_test_support.hpp"

namespace korvel {
namespace {

// Returning empty text on success lets the tables mark passing cases with "".
std::string message_of(const Status& s) { return s ? std::string() : s.error().message; }

// The last two fields are the grid line thickness, 0.004, and the axis thickness, 0.01.
PlaneParams plane(float x_min, float x_max, float y_min, float y_max, float x_step = 0.2f, float y_step = 0.2f) {
    return {x_min, x_max, y_min, y_max, x_step, y_step, kPlaneGridColor, kWhite, 0.004f, 0.01f};
}

TEST(GridPlanes, SnappedOriginIsTheGridLineNearestTheMiddle) {
    // On x in [-3, 5] with step 1 the middle value, 1, is already a grid line. On y in [-1, 1] the
    // middle is 0.
    EXPECT_EQ(plane_origin(plane(-3, 5, -1, 1, 1, 0.5f)).x, 1.0f);
    EXPECT_EQ(plane_origin(plane(-3, 5, -1, 1, 1, 0.5f)).y, 0.0f);
    // q = 2.5 rounds down: 0 + 2 x 0.2.
    EXPECT_FLOAT_EQ(plane_origin(plane(0, 1, 0, 1)).x, 0.4f);
    EXPECT_EQ(snapped_origin(0, 1.2f, 0.4f), 0.4f);  // q = 1.5 rounds down as well
    EXPECT_EQ(snapped_origin(0, 1.4f, 0.4f), 0.8f);  // q = 1.75 rounds up
}

TEST(GridPlanes, NumberPlaneChecksInOrder) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A zero axis thickness is checked late. huge_step_last also has a zero grid thickness, but
    // its 10000 / 0.1 = 100000 steps are reported first.
    PlaneParams thin = plane(0, 1, 0, 1);
    thin.axis_thickness = 0;
    PlaneParams huge_step_last = plane(0, 10000, 0, 1, 0.1f, 0.1f);
    huge_step_last.thickness = 0;
    struct Case {
        PlaneParams params;
        const char* message;
    };
    // The cases run in check order: non-finite bounds by name, then max > min, then steps, then
    // step counts, then axis thickness. 2500 / 0.125 = 20000 steps is still allowed. The last
    // range passes all of these, but its snapped origin does not come out finite.
    const Case cases[] = {
        {plane(nan, nan, 0, 1), "NumberPlane.x_min must be finite"},
        {plane(0, 1, 0, nan), "NumberPlane.y_max must be finite"},
        {plane(0, 1, 1, 1), "NumberPlane: max must be > min"},
        {plane(0, 1, 0, 1, 0, -1), "NumberPlane.x_step must be a finite value > 0"},
        {plane(0, 1, 0, 1, 0.1f, 0), "NumberPlane.y_step must be a finite value > 0"},
        {huge_step_last, "NumberPlane.x_step produces too many steps; maximum is 20000"},
        {plane(0, 1, 0, 1, 0.1f, 1e-5f), "NumberPlane.y_step produces too many steps; maximum is 20000"},
        {plane(0, 2500, 0, 1, 0.125f, 0.1f), ""},  // exactly 20000 steps
        {thin, "NumberPlane.axis_thickness must be a finite value > 0"},
        {plane(-3.4e38f, 3.4e38f, 0, 1, 2.125e38f, 0.1f), "NumberPlane.snapped_origin.x must be finite"},
    };
    for (const Case& c : cases) EXPECT_EQ(message_of(check_number_plane(c.params)), c.message);
}

TEST(GridPlanes, PlaneGridSkipsTheAxisLinesAndDrawsAxesLast) {
    // The origin is (1, 0). Plane (1, 1) lands at world (2, 0.5), and world_to_plane reverses it
    // exactly.
    const PlaneParams p = plane(-3, 5, -1, 1, 1, 0.5f);
    const Point o = plane_origin(p);
    const Point w = plane_to_world(p, o, 1, 1);
    EXPECT_EQ(w.x, 2.0f);
    EXPECT_EQ(w.y, 0.5f);
    const Point back = world_to_plane(p, o, w);
    EXPECT_EQ(back.x, 1.0f);
    EXPECT_EQ(back.y, 1.0f);
    const auto pieces = plane_grid_pieces(p);
    // x = -3..5 without 1 (8 lines), y = -1, -0.5, 0.5, 1 (4 lines), then the two axes.
    ASSERT_EQ(pieces.size(), 14u);
    // The first grid line is the vertical at x = -3, spanning the full y range.
    const auto& first = std::get<prim::Line>(pieces[0]);
    EXPECT_EQ(first.x1, -3.0f);
    EXPECT_EQ(first.y1, -1.0f);
    EXPECT_EQ(first.y2, 1.0f);
    // The two axes come last. The x axis spans the whole x range at y 0, and the y axis sits at
    // the snapped x origin 1 with the axis thickness.
    const auto& x_axis = std::get<prim::Line>(pieces[12]);
    const auto& y_axis = std::get<prim::Line>(pieces[13]);
    EXPECT_EQ(x_axis.x1, -3.0f);
    EXPECT_EQ(x_axis.x2, 5.0f);
    EXPECT_EQ(x_axis.y1, 0.0f);
    EXPECT_EQ(y_axis.x1, 1.0f);
    EXPECT_EQ(y_axis.thickness, 0.01f);
    // All 12 grid lines use the grid thickness.
    for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(std::get<prim::Line>(pieces[i]).thickness, 0.004f);
}

TEST(GridPlanes, ComplexAndPolarPlanes) {
    // The Re label is inset 0.08 from the right end of the real axis and lifted 0.08. The Im label
    // sits 0.08 right of the imaginary axis and 0.08 below its top.
    ComplexPlaneParams c{plane(-2, 2, -1, 1, 0.5f, 0.5f), 0.06f, kRed};
    EXPECT_EQ(message_of(check_complex_plane(c)), "");
    const auto pieces = complex_plane_pieces(c);
    const auto& re = std::get<prim::Text>(pieces[pieces.size() - 2]);
    const auto& im = std::get<prim::Text>(pieces.back());
    EXPECT_EQ(re.content, "Re");
    EXPECT_FLOAT_EQ(re.cx, 1.92f);
    EXPECT_FLOAT_EQ(re.cy, 0.08f);
    EXPECT_EQ(im.content, "Im");
    EXPECT_FLOAT_EQ(im.cx, 0.08f);
    EXPECT_FLOAT_EQ(im.cy, 0.92f);
    // ComplexPlane reports max <= min and a zero step in its own wording. A step of 1e-6 over a y
    // span of 2 asks for 2000000 steps.
    c.y_max = -1;
    EXPECT_EQ(message_of(check_complex_plane(c)), "ComplexPlane: max must be > min");
    c.y_max = 1;
    c.y_step = 0;
    EXPECT_EQ(message_of(check_complex_plane(c)), "ComplexPlane: step must be > 0");
    c.y_step = 1e-6f;
    EXPECT_EQ(message_of(check_complex_plane(c)), "ComplexPlane.y_step produces too many steps; maximum is 20000");

    // Centre (0.5, 0), max radius 1 and radial step 0.25 give 4 rings of 32 segments each,
    // followed by 8 spokes.
    PolarPlaneParams polar{0.5f, 0, 1, 0.25f, 8, kPlaneGridColor, kWhite, 0.004f, 0.01f, 32};
    const auto rings = polar_plane_pieces(polar, shapes::never_interrupted()).value();
    ASSERT_EQ(rings.size(), 4u * 32u + 8u);
    // The count function predicts the same total, as a double.
    EXPECT_EQ(polar_plane_piece_count(polar), 4.0 * 32.0 + 8.0);
    // Spoke 2 of 8 points at angle π/2, running from the centre to (0.5, 1).
    const auto& spoke = std::get<prim::Line>(rings[4 * 32 + 2]);
    EXPECT_EQ(spoke.x1, 0.5f);
    EXPECT_NEAR(spoke.x2, 0.5f, 1e-6f);
    EXPECT_NEAR(spoke.y2, 1.0f, 1e-6f);
    // Each case fixes one more rule than the last: max_radius, radial_step, angular_divisions,
    // ring_segments, and finally the 1 / 1e-9 ring count.
    const struct {
        PolarPlaneParams params;
        const char* message;
    } polar_cases[] = {
        {{0, 0, 0, 0, 1, kWhite, kWhite, 0, 0, 0}, "PolarPlane: max_radius must be > 0"},
        {{0, 0, 1, 0, 1, kWhite, kWhite, 0, 0, 0}, "PolarPlane: radial_step must be > 0"},
        {{0, 0, 1, 1, 1, kWhite, kWhite, 0, 0, 0}, "PolarPlane: angular_divisions must be >= 2"},
        {{0, 0, 1, 1, 2, kWhite, kWhite, 0, 0, 2}, "PolarPlane: ring_segments must be >= 3"},
        {{0, 0, 1, 1e-9f, 2, kWhite, kWhite, 0, 0, 3}, "PolarPlane.radial_step produces too many rings; maximum is 20000"},
    };
    for (const auto& c : polar_cases) EXPECT_EQ(message_of(check_polar_plane(c.params)), c.message);
}

TEST(GridLabels, NumberLineAndViewFormats) {
    // number_line_label writes the shortest decimal, and view_label writes two decimals unless the
    // value is whole. Both snap values within 4e-6 of a whole number to it, drop the sign on zero,
    // and saturate at the 32-bit maximum.
    const struct {
        float value;
        const char* line;
        const char* view;
    } cases[] = {
        {2.0f, "2", "2"},         {0.5f, "0.5", "0.50"},   {-0.25f, "-0.25", "-0.25"}, {0.75f, "0.75", "0.75"},
        {-0.000004f, "0", "0"},   {1.000004f, "1", "1"},   {-1e-5f, "-0.00001", "-0.00"},
        {3e9f, "2147483647", "2147483647"},                {0.1f, "0.1", "0.10"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(number_line_label(c.value), c.line) << c.value;
        EXPECT_EQ(view_label(c.value), c.view) << c.value;
    }
}

TEST(GridPlot, CurvesStandingStillLeaveNoZeroLengthLines) {
    // A curve that pauses repeats a sample: that step is no line (one would fail its own check).
    const std::vector<Point> points{{0, 0}, {0, 0}, {1, 0}, {1, 0}, {1, 1}};
    // Steps between repeated samples are skipped. (0,0)-(0,0) and (1,0)-(1,0) drop out, leaving
    // two lines: one to (1, 0), then one to (1, 1).
    const auto pieces = polyline_pieces(points, 0.01f, kWhite);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(std::get<prim::Line>(pieces[0]).x2, 1.0f);
    EXPECT_EQ(std::get<prim::Line>(pieces[1]).y2, 1.0f);
}

TEST(GridNumberLine, TicksAndLabelsAlternate) {
    // Spreading x in [0, 1] over 1.6 with step 0.25 gives five ticks 0.4 apart, starting at -0.8.
    // The pieces are the line, then a tick and a label for each value.
    NumberLineParams n{0, 0, 0, 1, 1.6f, 0.25f, kWhite, 0.008f, 0.04f, true, 0.04f, kRed};
    const auto pieces = number_line_pieces(n).value();
    ASSERT_EQ(pieces.size(), 1u + 5u * 2u);
    const char* labels[] = {"0", "0.25", "0.5", "0.75", "1"};
    for (std::size_t i = 0; i < 5; ++i) {
        const auto& tick = std::get<prim::Line>(pieces[1 + 2 * i]);
        const auto& label = std::get<prim::Text>(pieces[2 + 2 * i]);
        EXPECT_FLOAT_EQ(tick.x1, -0.8f + 0.4f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(tick.y1, -0.02f);
        EXPECT_EQ(label.content, labels[i]);
        EXPECT_FLOAT_EQ(label.cy, -0.02f - 0.012f - 0.04f);
    }
    // Each change breaks one rule. Step 1e-9 over [0, 1] asks for 1e9 ticks.
    n.x_min = 1;
    EXPECT_EQ(message_of(check_number_line(n)), "NumberLine: x_max must be > x_min");
    n.x_min = 0;
    n.label_size = 0;
    EXPECT_EQ(message_of(check_number_line(n)), "NumberLine.label_size must be a finite value > 0");
    n.label_size = 0.04f;
    n.step = 1e-9f;
    EXPECT_EQ(message_of(check_number_line(n)), "NumberLine.step produces too many ticks; maximum is 20000");
}

TEST(GridSteps, AStepMustAdvanceAtTheWidestEndOfItsRange) {
    const struct {
        float from, to, step;
        bool advances;
    } cases[] = {
        {2e7f, 2e7f + 10, 1.0f, false},  // floats at 2e7 are 2 apart: v + 1 rounds back to v
        {2e7f, 2e7f + 10, 1.01f, true},  // over half the spacing always moves on
        {-2e7f - 10, -2e7f, 1.0f, false},
        {-2e7f - 10, 0, 1.5f, true},
        {0, 1e-6f, 1e-34f, false},  // a tiny range still runs on to a fixed tolerance
        {0, 1.0f, 1e-7f, true},
        {0, 0, std::numeric_limits<float>::denorm_min(), true},
        {2e7f + 4, 2e7f, 1.0f, true},  // no value to step: the loop never starts
    };
    for (const auto& c : cases) {
        const Status s = check_step_advances(c.from, c.to, c.step, "Axes.x_step", "x");
        EXPECT_EQ(message_of(s), c.advances ? "" : "Axes.x_step is too small to advance x") << c.from << " " << c.step;
        if (!c.advances) continue;
        // What the check promises: repeated addition never stalls over the range.
        float v = c.from;
        // Repeated addition from the start must strictly increase, for up to 1000 steps or until
        // it passes the end.
        for (int i = 0; i < 1000 && v < c.to; ++i) {
            const float next = v + c.step;
            ASSERT_GT(next, v);
            v = next;
        }
    }
}

TEST(GridCells, AHugeGridChecksItsMemoryAndStopsWhenAsked) {
    // Rows at the 32-bit maximum are refused with a Memory error whose text names Grid.rows.
    const GridParams huge{std::numeric_limits<std::uint32_t>::max(), 1, 1.6f, 0.9f, kWhite, 0.005f};
    const auto refused = grid_pieces(huge, shapes::never_interrupted());
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().kind, ErrorKind::Memory);
    EXPECT_TRUE(refused.error().message.starts_with("Grid.rows needs ")) << refused.error().message;

    const GridParams large{100000, 1, 1.6f, 0.9f, kWhite, 0.005f};
    // The poller's predicate always returns true and its interval is 0 ms. The result is still a
    // success, just an empty one.
    InterruptPoller stop_now{[] { return true; }, std::chrono::milliseconds(0)};
    const auto stopped = grid_pieces(large, stop_now);
    ASSERT_TRUE(stopped);
    EXPECT_TRUE(stopped->empty());  // stopped before the first line
}

TEST(GridCells, CentresRectanglesAndIndexRange) {
    // Three rows and four columns on 1.6 x 0.9 make cells 0.4 wide and 0.3 high. Row 0 is at the
    // top, so cell (0, 0) is centred at (-0.6, 0.3).
    const GridParams g{3, 4, 1.6f, 0.9f, kWhite, 0.005f};
    const Point c = cell_center(g, 0, 0);
    EXPECT_FLOAT_EQ(c.x, -0.6f);
    EXPECT_FLOAT_EQ(c.y, 0.3f);
    // With a last argument of 1.0 the rectangle is 0.02 of the cell size; with -1.0 it is the full
    // cell.
    const prim::Rectangle r = cell_rect(g, 0, 0, kRed, 1.0f);
    EXPECT_NEAR(r.width, 0.02f * 0.4f, 1e-8f);
    EXPECT_NEAR(r.height, 0.02f * 0.3f, 1e-8f);
    EXPECT_EQ(cell_rect(g, 2, 3, kRed, -1.0f).width, 0.4f);
    // Indices start at 0, so row 3 of 3 and column 4 of 4 are out of range.
    EXPECT_EQ(message_of(check_cell_index(g, 3, 0)), "cell index out of range: row=3, col=0, grid=3x4");
    EXPECT_EQ(message_of(check_cell_index(g, 2, 4)), "cell index out of range: row=2, col=4, grid=3x4");
    EXPECT_EQ(message_of(check_grid({0, 1, 1, 1, kWhite, 0})), "rows and cols must be >= 1");
    EXPECT_EQ(message_of(check_grid({1, 1, 1, 0, kWhite, 0})), "width and height must be > 0");
    // The 4 horizontal lines (rows + 1) come first, the bottom one at -0.45. The 5 vertical lines
    // follow, the last one at the right edge, 0.8.
    const auto pieces = grid_pieces(g, shapes::never_interrupted()).value();
    ASSERT_EQ(pieces.size(), 4u + 5u);
    EXPECT_EQ(grid_piece_count(g), 9.0);
    EXPECT_FLOAT_EQ(std::get<prim::Line>(pieces[3]).y1, -0.45f);
    const auto& right = std::get<prim::Line>(pieces[8]);
    EXPECT_FLOAT_EQ(right.x1, 0.8f);
    EXPECT_FLOAT_EQ(right.y2, -0.45f);
}

// The view shows data around its centre, scaled by zoom, in a world box 1.8 x 1.2. At zoom 1, x
// therefore runs over [-0.9, 0.9].
ViewParams view(float zoom = 1.0f) {
    return {0, 0, zoom, 0, 0, 1.8f, 1.2f, 1, 1, kViewGridColor, kWhite, kWhite, 0.003f, 0.008f, 0.045f, true};
}

TEST(GridView, MappingsAndPixelConversions) {
    // With zoom 2 and centre x 1, view point (1.5, 0.25) maps to world ((1.5 - 1) x 2, 0.25 x 2) =
    // (1, 0.5).
    ViewParams v = view(2);
    v.center_x = 1;
    const Point w = view_to_world(v, 1.5f, 0.25f);
    EXPECT_EQ(w.x, 1.0f);
    EXPECT_EQ(w.y, 0.5f);
    // Pixel (0, 0) is the top-left corner: x = 1 - 0.9 / 2 = 0.55 and y = 0.6 / 2 = 0.3.
    // view_to_pixel maps it back.
    const Point top_left = pixel_to_view(v, 0, 0, 100, 50);
    EXPECT_FLOAT_EQ(top_left.x, 1.0f - 0.45f);
    EXPECT_FLOAT_EQ(top_left.y, 0.3f);
    const Point px = view_to_pixel(v, top_left.x, top_left.y, 100, 50);
    EXPECT_NEAR(px.x, 0.0f, 1e-5f);
    EXPECT_NEAR(px.y, 0.0f, 1e-5f);
    EXPECT_EQ(message_of(check_pixel_size(0, 100)), "pixel_width and pixel_height must be > 0");
}

TEST(GridView, PiecesCheckTheLineLimitFirstAndLabelWholeAndHalfValues) {
    // At zoom 0.0001 the default view spans 18000 x 12000 data units: within the limit.
    EXPECT_TRUE(view_pieces(view(0.0001f)));
    // At zoom 0.00008 the x span is 1.8 / 0.00008 = 22500 data units, over the limit for step 1.
    const auto too_many = view_pieces(view(0.00008f));
    ASSERT_FALSE(too_many);
    EXPECT_EQ(too_many.error().message, "CoordinateScene.x_step produces too many grid lines; maximum is 20000");
    ViewParams v = view();
    v.zoom = 0;
    EXPECT_EQ(view_pieces(v).error().message, "CoordinateScene.zoom must be a finite value > 0");
    // Whole x values -1 and 1 get labels. On y, step 0.5 gives -1, -0.5, 0.5 and 1 in the
    // two-decimal form, with zero skipped.
    v = view(0.5f);  // x in [-1.8, 1.8], y in [-1.2, 1.2]
    v.y_step = 0.5f;
    const auto pieces = view_pieces(v);
    ASSERT_TRUE(pieces);
    std::vector<std::string> labels;
    for (const auto& p : *pieces) {
        if (auto* t = std::get_if<prim::Text>(&p)) labels.push_back(t->content);
    }
    const std::vector<std::string> expected{"-1", "1", "-1", "-0.50", "0.50", "1"};
    EXPECT_EQ(labels, expected);
    // The y axis (x = 0) is the second vertical line, at world x = 0 with the axis style.
    const auto& y_axis = std::get<prim::Line>((*pieces)[2]);
    EXPECT_EQ(y_axis.x1, 0.0f);
    EXPECT_EQ(y_axis.thickness, 0.008f);
    EXPECT_FLOAT_EQ(y_axis.y1, -0.6f);
    EXPECT_FLOAT_EQ(y_axis.y2, 0.6f);
}

}  // namespace
}  // namespace korvel
