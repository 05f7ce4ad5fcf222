#pragma once
// Rectangular and polar coordinate planes: checks, the snapped origin, the data mapping and
// the grid pieces. Step limits are checked before any piece is built.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/color.hpp"
#include "engine/error.hpp"
#include "engine/shape_record.hpp"
#include "os/interrupt.hpp"
#include "shapes/declaration.hpp"
#include "shapes/piece.hpp"

namespace korvel {

inline constexpr double kMaxGridSteps = 20000.0;
inline constexpr Color kPlaneGridColor{0.3f, 0.3f, 0.3f, 1.0f};

struct PlaneParams {
    float x_min, x_max, y_min, y_max, x_step, y_step;
    Color grid_color, axis_color;
    float thickness, axis_thickness;
};
struct ComplexPlaneParams : PlaneParams {
    float label_size;
    Color label_color;
};
struct PolarPlaneParams {
    float cx, cy, max_radius, radial_step;
    std::uint32_t angular_divisions;
    Color grid_color, axis_color;
    float thickness, axis_thickness;
    std::uint32_t ring_segments;
};

// The grid line nearest the middle of [lo, hi]; an exact half rounds down.
float snapped_origin(float lo, float hi, float step);
Point plane_origin(const PlaneParams& p);

// "{field} produces too many steps; maximum is 20000" unless ceil((hi - lo) / step) is finite
// and at most 20000.
Status check_step_count(double lo, double hi, double step, std::string_view field, std::string_view what);

// "{field} is too small to advance {what}" unless adding `step` in 32-bit floats moves every
// value from `from` up to `to` (nothing to check when from > to): far from zero the spacing of floats outgrows a small step, and
// a loop of repeated additions would never end.
Status check_step_advances(float from, float to, float step, std::string_view field, std::string_view what);

Status check_number_plane(const PlaneParams& p);
// Bounds and steps; then the step limit, since the plane has no other guard against a huge grid.
Status check_complex_plane(const ComplexPlaneParams& c);
// Radii and counts; then a ring limit, since repeated addition of a tiny step never ends.
Status check_polar_plane(const PolarPlaneParams& p);

// Data coordinates (grid steps from the snapped origin) and world points.
Point plane_to_world(const PlaneParams& p, Point origin, float x, float y);
Point world_to_plane(const PlaneParams& p, Point origin, Point world);

// Grid lines (skipping the one on each axis), then the x axis and the y axis.
shapes::Pieces plane_grid_pieces(const PlaneParams& p);
// The plane grid, then "Re" and "Im" placed from the world origin.
shapes::Pieces complex_plane_pieces(const ComplexPlaneParams& c);
// Rings of straight segments, then the spokes.
double polar_plane_piece_count(const PolarPlaneParams& p);
// Stops early when the poller says so (the caller discards the pieces).
Result<shapes::Pieces> polar_plane_pieces(const PolarPlaneParams& p, InterruptPoller& poller);

// The Python classes, one declaration each.

namespace plane_fields {
using shapes::required;
using shapes::with_default;
inline constexpr auto x_min = required("x_min", &PlaneParams::x_min, "Left edge in world units.");
inline constexpr auto x_max = required("x_max", &PlaneParams::x_max, "Right edge in world units.");
inline constexpr auto y_min = required("y_min", &PlaneParams::y_min, "Bottom edge in world units.");
inline constexpr auto y_max = required("y_max", &PlaneParams::y_max, "Top edge in world units.");
inline constexpr auto grid_color = shapes::none_default("grid_color", &PlaneParams::grid_color,
                                                        "Grid line colour (grey when None).", kPlaneGridColor);
inline constexpr auto axis_color =
    shapes::none_default("axis_color", &PlaneParams::axis_color, "Axis colour (white when None).");
inline constexpr auto thickness = with_default("thickness", &PlaneParams::thickness, 0.004, "Grid line width (world units).");
constexpr auto x_step(double value) {
    return with_default("x_step", &PlaneParams::x_step, value, "World units between vertical grid lines: one data unit.");
}
constexpr auto y_step(double value) {
    return with_default("y_step", &PlaneParams::y_step, value, "World units between horizontal grid lines: one data unit.");
}
constexpr auto axis_thickness(double value) {
    return with_default("axis_thickness", &PlaneParams::axis_thickness, value, "Axis line width (world units).");
}
}  // namespace plane_fields

inline constexpr auto kNumberPlane = shapes::declare<PlaneParams>(
    "NumberPlane",
    "A rectangular grid whose data origin snaps to the grid line nearest the middle; one data unit is one grid step.",
    "A grid over [x_min, x_max] x [y_min, y_max] in world units; grid lines grey, axes white by default.",
    &check_number_plane,
    std::array{
        shapes::Member{"c2p", "(self, x: float, y: float) -> _Point", "The world point of data coordinates (x, y)."},
        shapes::Member{"coords_to_point", "(self, x: float, y: float) -> _Point", "Verbose alias for `c2p`."},
        shapes::Member{"p2c", "(self, point: Any) -> _Point",
                       "The data coordinates of a world point given as an (x, y) tuple or list."},
        shapes::Member{"point_to_coords", "(self, point: Any) -> _Point", "Verbose alias for `p2c`."},
        shapes::Member{"get_origin", "(self) -> _Point", "The snapped origin: the world point of data (0, 0)."},
        shapes::Member{"plot",
                       "(\n        self,\n        f: Callable[[float], Tuple[float, float]],\n"
                       "        t_range: Tuple[float, float],\n        color: Optional[Color] = None,\n"
                       "        samples: int = 96,\n        thickness: float = 0.006,\n    ) -> list[Line]",
                       "Draws the parametric curve t -> f(t) = (x, y) given in data coordinates, sampled evenly over "
                       "t_range = (t_min, t_max); returns a list of Line pieces ready for add_layer or "
                       "play(ShowCreation(...))."},
        shapes::Member{"pieces", "(self) -> list[Line]", "New Line pieces of the grid, then its axes."}},
    plane_fields::x_min, plane_fields::x_max, plane_fields::y_min, plane_fields::y_max, plane_fields::x_step(0.2),
    plane_fields::y_step(0.2), plane_fields::grid_color, plane_fields::axis_color, plane_fields::thickness,
    plane_fields::axis_thickness(0.01));

inline constexpr auto kComplexPlane = shapes::declare<ComplexPlaneParams>(
    "ComplexPlane", "A number plane labelled \"Re\" and \"Im\".",
    "A grid like NumberPlane with \"Re\" and \"Im\" labels in the axis colour by default.", &check_complex_plane,
    std::array{shapes::Member{"pieces", "(self) -> list[Union[Line, Text]]",
                              "New Line pieces of the grid and axes, then the Re and Im labels."}},
    shapes::as_field_of<ComplexPlaneParams>(plane_fields::x_min), shapes::as_field_of<ComplexPlaneParams>(plane_fields::x_max),
    shapes::as_field_of<ComplexPlaneParams>(plane_fields::y_min), shapes::as_field_of<ComplexPlaneParams>(plane_fields::y_max),
    shapes::as_field_of<ComplexPlaneParams>(plane_fields::x_step(0.5)),
    shapes::as_field_of<ComplexPlaneParams>(plane_fields::y_step(0.5)),
    shapes::as_field_of<ComplexPlaneParams>(plane_fields::grid_color),
    shapes::as_field_of<ComplexPlaneParams>(plane_fields::axis_color),
    shapes::as_field_of<ComplexPlaneParams>(plane_fields::thickness),
    shapes::as_field_of<ComplexPlaneParams>(plane_fields::axis_thickness(0.012)),
    shapes::with_default("label_size", &ComplexPlaneParams::label_size, 0.06, "Height of the Re and Im labels (world units)."),
    shapes::none_copies("label_color", &ComplexPlaneParams::label_color,
                        static_cast<Color ComplexPlaneParams::*>(&PlaneParams::axis_color),
                        "Label colour (the axis colour when None)."));

inline constexpr auto kPolarPlane = shapes::declare<PolarPlaneParams>(
    "PolarPlane", "Rings and spokes around a centre.",
    "Rings every radial_step up to max_radius, drawn as ring_segments lines each, and angular_divisions spokes.",
    &check_polar_plane,
    std::array{shapes::Member{"pieces", "(self) -> list[Line]", "New Line pieces: the rings, then the spokes."}},
    shapes::required("cx", &PolarPlaneParams::cx, "Centre x (world units)."),
    shapes::required("cy", &PolarPlaneParams::cy, "Centre y (world units)."),
    shapes::required("max_radius", &PolarPlaneParams::max_radius, "Radius of the outermost ring (world units)."),
    shapes::with_default("radial_step", &PolarPlaneParams::radial_step, 0.25, "World units between rings."),
    shapes::with_default("angular_divisions", &PolarPlaneParams::angular_divisions, 8, "Number of spokes."),
    shapes::none_default("grid_color", &PolarPlaneParams::grid_color, "Ring colour (grey when None).", kPlaneGridColor),
    shapes::none_default("axis_color", &PolarPlaneParams::axis_color, "Spoke colour (white when None)."),
    shapes::with_default("thickness", &PolarPlaneParams::thickness, 0.004, "Ring line width (world units)."),
    shapes::with_default("axis_thickness", &PolarPlaneParams::axis_thickness, 0.01, "Spoke line width (world units)."),
    shapes::with_default("ring_segments", &PolarPlaneParams::ring_segments, 32, "Straight lines per ring."));

}  // namespace korvel
