/*
 * Declares the data the axes frame works from and the functions in axes_frame.cpp that check it,
 * map between data and world coordinates, and build its pieces. The two maps divide by each
 * range's width and by the box size, and check_axes rejects an empty range or a non-positive size
 * before they are used. kAxes binds AxesParams to the Python class Axes. Its x_range and y_range
 * fields are hidden and typed _Range, and the member list shows their parts as x_min through
 * y_step. The class also lists data-point helpers with their aliases, graph helpers, guide-line
 * helpers and pieces.
 */
#pragma once
// The function-plotting frame: a width x height box centred on the world origin onto which a
// data rectangle is mapped, with axis lines, integer ticks and their labels.
#include "engine/color.hpp"
#include "engine/error.hpp"
#include "engine/shape_record.hpp"
#include "shapes/declaration.hpp"
#include "shapes/piece.hpp"

namespace korvel {

// A data range (min, max, step); the step is 1 when a range gives only its ends.
struct DataRange {
    // The step only sets the tick sweep; with (-2, 2) and step 1, ticks fall at -2, -1, 1 and 2,
    // and 0 gets none.
    float min, max, step = 1.0f;
};

// The box is centred on the world origin, so the x range spans [-width/2, width/2] in world units.
struct AxesParams {
    // Filled from the hidden Python fields x_range and y_range.
    DataRange x, y;
    // Defaults of 1.6 and 0.9 give a box from -0.8 to 0.8 across and -0.45 to 0.45 up.
    float width, height;
    // Bound with none_default; per its doc, None means white. It also colours the ticks and labels
    // and is the graphs' default colour.
    Color color;
    // thickness (default 0.005) is the width of the axis and tick lines; label_size (default 0.05)
    // is the label text height and also sets the label offset from the axis.
    float thickness, label_size;
};

// Finite "range min", "range max", "range step".
Status check_range(const DataRange& r);
// The ranges' order, steps and step limits, then the box and line sizes.
Status check_axes(const AxesParams& a);

// Data to world and back; the results are checked by the callers under their own contexts.
Point axes_to_world(const AxesParams& a, float x, float y);
// Divides by width and height, so a zero-sized box gives inf or NaN. With width 1.6 and range
// 0..10, world x = 0.8 gives 10.
Point axes_to_data(const AxesParams& a, Point world);
// axes_to_world, then "{context} produced a non-finite point".
Result<Point> axes_point(const AxesParams& a, float x, float y, std::string_view context);

// The x axis, the y axis, then ticks with labels at whole non-zero values along x, then y.
Result<shapes::Pieces> axes_pieces(const AxesParams& a);

// The ranges arrive as tuples (min, max) or (min, max, step); the object shows their parts.
inline constexpr auto kAxes = shapes::declare<AxesParams>(
    "Axes",
    "A width x height box centred on the world origin onto which the data ranges are mapped, with axes, integer "
    "ticks and graph helpers.",
    "Ranges are (min, max) or (min, max, step) tuples; the box is white by default.", &check_axes,
    std::array{
        shapes::Member{"x_min", "float", "Left end of the x range (data units).", true},
        shapes::Member{"x_max", "float", "Right end of the x range (data units).", true},
        shapes::Member{"x_step", "float", "Data units between x ticks.", true},
        shapes::Member{"y_min", "float", "Bottom end of the y range (data units).", true},
        shapes::Member{"y_max", "float", "Top end of the y range (data units).", true},
        shapes::Member{"y_step", "float", "Data units between y ticks.", true},
        shapes::Member{"c2p",
                   "(self, x: float, y: float) -> _Point",
                   "The world point of data (x, y)."},
        shapes::Member{"coords_to_point",
                   "(self, x: float, y: float) -> _Point",
                   "Verbose alias for `c2p`."},
        shapes::Member{"p2c",
                   "(self, point: Any) -> _Point",
                   "The data coordinates of a world point given as an (x, y) tuple or list."},
        shapes::Member{"point_to_coords",
                   "(self, point: Any) -> _Point",
                   "The data coordinates of a world point given as an (x, y) tuple or list."},
        shapes::Member{"get_origin",
                   "(self) -> _Point",
                   "The world point of data (0, 0)."},
        shapes::Member{"i2gp",
                   "(self, x: float, f: _Fn) -> _Point",
                   "The world point of (x, f(x))."},
        shapes::Member{"input_to_graph_point",
                   "(self, x: float, f: _Fn) -> _Point",
                   "The world point of (x, f(x))."},
        shapes::Member{"get_graph_point",
                   "(self, x: float, f: _Fn) -> _Point",
                   "The world point of (x, f(x))."},
        shapes::Member{"add_coordinate_labels",
                   "(self) -> None",
                   "Does nothing: the labels are always part of pieces()."},
        shapes::Member{"get_graph",
                   "(\n        self, f: _Fn, x_range: Optional[_Range] = None, samples: int = 60, thickness: "
                   "float = 0.008,\n        color: Optional[Color] = None, use_smoothing: bool = False, "
                   "discontinuities: Union[None, float, Iterable[float]] = None\n    ) -> list[Line]",
                   "Line pieces joining samples of y = f(x), leaving out segments that cross a discontinuity."},
        shapes::Member{"get_area_under_graph",
                   "(\n        self, f: _Fn, x_range: Optional[_Range] = None, samples: int = 64, color: "
                   "Optional[Color] = None\n    ) -> Polygon",
                   "One Polygon between the graph and the x axis."},
        shapes::Member{"get_riemann_rectangles",
                   "(\n        self, f: _Fn, x_range: Optional[_Range] = None, dx: Optional[float] = None, "
                   "input_sample_type: str = \"left\",\n        color: Optional[Color] = None\n    ) -> "
                   "list[Rectangle]",
                   "Rectangles of width dx (the last one ends at the interval's end) up to f sampled at their "
                   "left, right or center."},
        shapes::Member{"get_tangent_line",
                   "(\n        self, f: _Fn, x: float, length: float = 0.35, dx: float = 0.001, color: "
                   "Optional[Color] = None,\n        thickness: Optional[float] = None\n    ) -> Line",
                   "A Line of world length `length` centred on (x, f(x)) along the graph's direction there."},
        shapes::Member{"get_graph_label",
                   "(\n        self, f: _Fn, label: str = \"f(x)\", x: Optional[float] = None, direction: str "
                   "= \"RIGHT\", buff: float = 0.04,\n        size: Optional[float] = None, color: "
                   "Optional[Color] = None\n    ) -> Text",
                   "A Text centred buff away from the graph point at x (x_max by default) in the given "
                   "direction."},
        shapes::Member{"get_h_line_to_point",
                   "(self, x: float, y: float, color: Optional[Color] = None, thickness: Optional[float] = "
                   "None) -> Union[Line, list[Line]]",
                   "A Line from the axis to data point (x, y)."},
        shapes::Member{"get_v_line_to_point",
                   "(self, x: float, y: float, color: Optional[Color] = None, thickness: Optional[float] = "
                   "None) -> Union[Line, list[Line]]",
                   "A Line from the axis to data point (x, y)."},
        shapes::Member{"get_h_line_to_graph",
                   "(self, f: _Fn, x: float, color: Optional[Color] = None, thickness: Optional[float] = "
                   "None) -> Union[Line, list[Line]]",
                   "A Line from the axis to the graph point (x, f(x))."},
        shapes::Member{"get_v_line_to_graph",
                   "(self, f: _Fn, x: float, color: Optional[Color] = None, thickness: Optional[float] = "
                   "None) -> Union[Line, list[Line]]",
                   "A Line from the axis to the graph point (x, f(x))."},
        shapes::Member{"get_h_line",
                   "(self, point: Any, color: Optional[Color] = None, thickness: Optional[float] = None) -> "
                   "Union[Line, list[Line]]",
                   "A Line from the axis to a world point."},
        shapes::Member{"get_v_line",
                   "(self, point: Any, color: Optional[Color] = None, thickness: Optional[float] = None) -> "
                   "Union[Line, list[Line]]",
                   "A Line from the axis to a world point."},
        shapes::Member{"pieces",
                   "(self) -> list[Union[Line, Text]]",
                   "New pieces: the x and y axes, then each tick followed by its label."}},
    shapes::required("x_range", &AxesParams::x, "The x data range: (min, max) or (min, max, step).").hidden().typed("_Range"),
    shapes::required("y_range", &AxesParams::y, "The y data range: (min, max) or (min, max, step).").hidden().typed("_Range"),
    shapes::with_default("width", &AxesParams::width, 1.6, "Box width (world units)."),
    shapes::with_default("height", &AxesParams::height, 0.9, "Box height (world units)."),
    shapes::none_default("color", &AxesParams::color, "Axis, tick and label colour, and the graphs' default (white when None)."),
    shapes::with_default("thickness", &AxesParams::thickness, 0.005, "Axis line width (world units)."),
    shapes::with_default("label_size", &AxesParams::label_size, 0.05, "Tick label text height (world units)."));

}  // namespace korvel
