#pragma once
// Line charts: their checks, added points with rescaling, and their pieces.
#include <optional>
#include <string>
#include <vector>

#include "engine/color.hpp"
#include "engine/error.hpp"
#include "engine/shape_record.hpp"
#include "shapes/piece.hpp"

namespace korvel {

struct LineChartSpec {
    std::vector<Point> points;
    std::string title;
    Color line_color, axis_color, dot_color;
    float cx, cy, width, height;
    float x_min, x_max, y_min, y_max;
    float thickness, dot_radius;
    bool automatic_bounds;  // some bound was left out: every added point rescales
};

// The bounds as given; each one left out is computed from the points.
struct LineChartBounds {
    std::optional<float> x_min, x_max, y_min, y_max;
};

// Checks the arguments in order and settles the bounds (the bounds given in the record are ignored).
Result<LineChartSpec> make_line_chart(LineChartSpec chart, const LineChartBounds& given);

// Nothing is appended when a coordinate is not finite.
Status add_data_point(LineChartSpec& chart, Point point, bool autoscale);

// Axis, optional title, axis, the segments between consecutive points, then a dot per point.
shapes::Pieces line_chart_pieces(const LineChartSpec& chart);

}  // namespace korvel
