#pragma once
// Line charts: their checks, added points with rescaling, and their pieces.
#include <optional>
#include <string>
#include <vector>

#include "engine/color.hpp"
#include "engine/error.hpp"
#include "engine/shape_record.hpp"
#include "shapes/declaration.hpp"
#include "shapes/piece.hpp"

namespace korvel {

struct LineChartParams {
    std::vector<Point> points;
    std::string title;
    Color line_color, axis_color, dot_color;
    float cx, cy, width, height;
    float x_min, x_max, y_min, y_max;
    float thickness, dot_radius;
    bool automatic_bounds;  // some bound was left out: every added point rescales
};


// Nothing is appended when a coordinate is not finite.
Status add_data_point(LineChartParams& chart, Point point, bool autoscale);

// Axis, optional title, axis, the segments between consecutive points, then a dot per point.
shapes::Pieces line_chart_pieces(const LineChartParams& chart);

inline constexpr Color kLineColor{0.2f, 0.75f, 0.45f, 1.0f};

// LineChart's arguments as given; each bound left out is computed from the points.
struct LineChartArguments {
    std::vector<Point> points;
    float cx, cy, width, height;
    std::optional<float> x_min, x_max, y_min, y_max;
    Color line_color, axis_color, dot_color;
    float thickness, dot_radius;
    std::string title;
};
// Checks the arguments in order and settles the bounds.
Result<LineChartParams> make_line_chart(LineChartArguments&& arguments);

// Checked by make_line_chart when the object is made.
inline constexpr auto kLineChart = shapes::declare<LineChartArguments>(
    "LineChart", "Points joined by lines over two axes, with points added later.",
    "(x, y) points in a width x height box centred on (cx, cy); bounds left None follow the data (y always spans 0 "
    "to 1 at least).",
    nullptr,
    std::array{shapes::Member{"add_data_point", "(self, point: _Point, autoscale: bool = True) -> None",
                              "Appends an (x, y) point; bounds follow all points when autoscale is set or some bound "
                              "was left None."},
               shapes::Member{"change_title", "(self, title: str) -> None", "An empty title removes the title."},
               shapes::Member{"pieces", "(self) -> list[Union[Line, Text, Dot]]",
                              "New primitives: the axes, the title, the segments, then a dot per point."}},
    shapes::required("points", &LineChartArguments::points, "The (x, y) data points in order.")
        .hidden()
        .typed("Sequence[_Point]"),
    shapes::with_default("cx", &LineChartArguments::cx, 0.0, "Box centre x (world units).").hidden(),
    shapes::with_default("cy", &LineChartArguments::cy, 0.0, "Box centre y (world units).").hidden(),
    shapes::with_default("width", &LineChartArguments::width, 1.4, "Box width (world units).").hidden(),
    shapes::with_default("height", &LineChartArguments::height, 0.8, "Box height (world units).").hidden(),
    shapes::none_default("x_min", &LineChartArguments::x_min, "Left bound (from the data when None).").hidden(),
    shapes::none_default("x_max", &LineChartArguments::x_max, "Right bound (from the data when None).").hidden(),
    shapes::none_default("y_min", &LineChartArguments::y_min, "Bottom bound (from the data when None).").hidden(),
    shapes::none_default("y_max", &LineChartArguments::y_max, "Top bound (from the data when None).").hidden(),
    shapes::none_default("line_color", &LineChartArguments::line_color, "Line colour (green when None).", kLineColor)
        .hidden(),
    shapes::none_default("axis_color", &LineChartArguments::axis_color, "Axis and title colour (white when None).")
        .hidden(),
    shapes::none_copies("dot_color", &LineChartArguments::dot_color, &LineChartArguments::line_color,
                        "Dot colour (the line colour when None).")
        .hidden(),
    shapes::with_default("thickness", &LineChartArguments::thickness, 0.006, "Line width (world units).").hidden(),
    shapes::with_default("dot_radius", &LineChartArguments::dot_radius, 0.018, "Dot radius (world units).").hidden(),
    shapes::with_default("title", &LineChartArguments::title, "", "Title above the chart (none when empty).").hidden());

}  // namespace korvel
