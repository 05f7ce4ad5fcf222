/*
 * Builds line charts and keeps their bounds in step with their data. make_line_chart moves the
 * arguments in, checks them in order and fills each missing bound from automatic_extent.
 * add_data_point appends a point and recomputes all four bounds when asked to, or when a bound was
 * left out. line_chart_pieces maps each point linearly from the bounds onto the width × height box
 * and emits axes, an optional title, segments and dots. x_min < x_max and y_min < y_max hold from
 * construction on, and the mapping divides by both ranges.
 */
#include "shapes/chart_line.hpp"

#include <algorithm>

#include "engine/checks.hpp"
#include "shapes/number_pieces.hpp"

namespace korvel {

namespace {

struct Extent {
    float x_min, x_max, y_min, y_max;
};

// The data's x range, and its y range widened to hold 0 and 1.
Extent automatic_extent(const std::vector<Point>& points) {
    // minmax needs a non-empty points; construction guarantees two points, and add_data_point
    // appends before calling.
    const auto [x_lo, x_hi] = std::ranges::minmax(points, {}, &Point::x);
    const auto [y_lo, y_hi] = std::ranges::minmax(points, {}, &Point::y);
    // Example: points (2, 3) and (5, -1) give x from 2 to 5 and y from -1 to 3, while points (0,
    // 0.2) and (1, 0.5) give y from 0 to 1, so the y range is never zero wide.
    return {x_lo.x, x_hi.x, std::min(0.0f, y_lo.y), std::max(1.0f, y_hi.y)};
}

}  // namespace

Result<LineChartParams> make_line_chart(LineChartArguments&& given) {
    // The four bounds start at 0 and automatic_bounds at false; both are settled once the points
    // are checked.
    LineChartParams chart{std::move(given.points), std::move(given.title), given.line_color, given.axis_color,
                        given.dot_color, given.cx, given.cy, given.width, given.height, 0.0f, 0.0f, 0.0f, 0.0f,
                        given.thickness, given.dot_radius, false};
    // Two points are the least that can span an x range, yet points that share one x still fail
    // below unless x_min and x_max are given.
    if (chart.points.size() < 2) return value_error("LineChart.points must contain at least two points");
    for (auto [value, field] : {std::pair{chart.cx, "LineChart.cx"}, std::pair{chart.cy, "LineChart.cy"}}) {
        if (auto s = check_finite(value, field); !s) return std::unexpected(s.error());
    }
    for (auto [value, field] :
         {std::pair{chart.width, "LineChart.width"}, std::pair{chart.height, "LineChart.height"},
          std::pair{chart.thickness, "LineChart.thickness"}, std::pair{chart.dot_radius, "LineChart.dot_radius"}}) {
        if (auto s = check_positive(value, field); !s) return std::unexpected(s.error());
    }
    for (std::size_t i = 0; i < chart.points.size(); ++i) {
        const std::string field = "LineChart.points[" + std::to_string(i) + "].";
        if (auto s = check_finite(chart.points[i].x, field + "x"); !s) return std::unexpected(s.error());
        if (auto s = check_finite(chart.points[i].y, field + "y"); !s) return std::unexpected(s.error());
    }
    // Computed even when all four bounds are given; each given bound takes precedence over its
    // computed one.
    const Extent automatic = automatic_extent(chart.points);
    chart.x_min = given.x_min.value_or(automatic.x_min);
    chart.x_max = given.x_max.value_or(automatic.x_max);
    chart.y_min = given.y_min.value_or(automatic.y_min);
    chart.y_max = given.y_max.value_or(automatic.y_max);
    // Set when any single bound is missing, so giving three of the four still lets later points
    // move all four.
    chart.automatic_bounds = !(given.x_min && given.x_max && given.y_min && given.y_max);
    // The given bounds are checked after merging; the computed ones come from points already
    // checked as finite.
    for (auto [value, field] : {std::pair{chart.x_min, "LineChart.x_min"}, std::pair{chart.x_max, "LineChart.x_max"},
                                std::pair{chart.y_min, "LineChart.y_min"}, std::pair{chart.y_max, "LineChart.y_max"}}) {
        if (auto s = check_finite(value, field); !s) return std::unexpected(s.error());
    }
    // The strict order keeps the divisors in line_chart_pieces' map nonzero.
    if (chart.x_min >= chart.x_max) return value_error("LineChart.x_max must be > x_min");
    if (chart.y_min >= chart.y_max) return value_error("LineChart.y_max must be > y_min");
    return chart;
}

Status add_data_point(LineChartParams& chart, Point point, bool autoscale) {
    if (auto s = check_finite(point.x, "LineChart.add_data_point.x"); !s) return s;
    if (auto s = check_finite(point.y, "LineChart.add_data_point.y"); !s) return s;
    chart.points.push_back(point);
    // With autoscale set, even bounds given at construction are replaced by the data's extent.
    // With it clear and all bounds given, a point outside the bounds maps outside the box.
    if (autoscale || chart.automatic_bounds) {
        const Extent e = automatic_extent(chart.points);
        // A single x value would leave no x range: the x bounds stay.
        if (e.x_min < e.x_max) {
            chart.x_min = e.x_min;
            chart.x_max = e.x_max;
        }
        chart.y_min = e.y_min;
        chart.y_max = e.y_max;
    }
    return {};
}

shapes::Pieces line_chart_pieces(const LineChartParams& chart) {
    const float w = chart.width;
    const float h = chart.height;
    const float left = chart.cx - w / 2.0f;
    const float right = chart.cx + w / 2.0f;
    const float bottom = chart.cy - h / 2.0f;
    const float top = chart.cy + h / 2.0f;
    // Example: x bounds 0 to 10, width 1.4 and cx 0 put left at -0.7, so x = 5 maps to -0.7 + 0.5
    // × 1.4 = 0.
    auto map = [&](Point p) {
        return Point{left + (p.x - chart.x_min) / (chart.x_max - chart.x_min) * w,
                     bottom + (p.y - chart.y_min) / (chart.y_max - chart.y_min) * h};
    };

    // Sized up front and filled in place: no piece is moved.
    const std::size_t n = chart.points.size();
    // Count: two axes, an optional title, n - 1 segments and n dots; 4 points with a title give 3
    // + 3 + 4 = 10.
    shapes::Pieces pieces((chart.title.empty() ? 2 : 3) + (n - 1) + n);
    std::size_t next = 0;
    pieces[next++] = prim::Line{left, bottom, right, bottom, chart.thickness, chart.axis_color};
    if (!chart.title.empty()) {
        // The title clears the dots on the top edge by a dot diameter plus 0.04, at a fixed text
        // height of 0.05.
        pieces[next++] = centred_text(chart.cx, top + 2.0f * chart.dot_radius + 0.04f, 0.05f, chart.axis_color,
                                      chart.title);
    }
    pieces[next++] = prim::Line{left, bottom, left, top, chart.thickness, chart.axis_color};
    for (std::size_t i = 0; i + 1 < n; ++i) {
        pieces[next++] = shapes::line_piece(map(chart.points[i]), map(chart.points[i + 1]), chart.thickness,
                                            chart.line_color);
    }
    for (const Point& p : chart.points) {
        const Point at = map(p);
        pieces[next++] = shapes::Dot{at.x, at.y, chart.dot_radius, chart.dot_color};
    }
    return pieces;
}

}  // namespace korvel
