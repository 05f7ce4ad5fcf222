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
#include "shapes/piece.hpp"

namespace korvel {

inline constexpr double kMaxGridSteps = 20000.0;
inline constexpr Color kPlaneGridColor{0.3f, 0.3f, 0.3f, 1.0f};

struct PlaneSpec {
    float x_min, x_max, y_min, y_max, x_step, y_step;
    Color grid_color, axis_color;
    float thickness, axis_thickness;
};
struct ComplexPlaneSpec {
    PlaneSpec plane;
    float label_size;
    Color label_color;
};
struct PolarPlaneSpec {
    float cx, cy, max_radius, radial_step;
    std::uint32_t angular_divisions;
    Color grid_color, axis_color;
    float thickness, axis_thickness;
    std::uint32_t ring_segments;
};

// The grid line nearest the middle of [lo, hi]; an exact half rounds down.
float snapped_origin(float lo, float hi, float step);
Point plane_origin(const PlaneSpec& p);

// "{field} produces too many steps; maximum is 20000" unless ceil((hi - lo) / step) is finite
// and at most 20000.
Status check_step_count(double lo, double hi, double step, std::string_view field, std::string_view what);

// "{field} is too small to advance {what}" unless adding `step` in 32-bit floats moves every
// value from `from` up to `to` (nothing to check when from > to): far from zero the spacing of floats outgrows a small step, and
// a loop of repeated additions would never end.
Status check_step_advances(float from, float to, float step, std::string_view field, std::string_view what);

Status check_number_plane(const PlaneSpec& p);
// Bounds and steps; then the step limit, since the plane has no other guard against a huge grid.
Status check_complex_plane(const ComplexPlaneSpec& c);
// Radii and counts; then a ring limit, since repeated addition of a tiny step never ends.
Status check_polar_plane(const PolarPlaneSpec& p);

// Data coordinates (grid steps from the snapped origin) and world points.
Point plane_to_world(const PlaneSpec& p, Point origin, float x, float y);
Point world_to_plane(const PlaneSpec& p, Point origin, Point world);

// Grid lines (skipping the one on each axis), then the x axis and the y axis.
shapes::Pieces plane_grid_pieces(const PlaneSpec& p);
// The plane grid, then "Re" and "Im" placed from the world origin.
shapes::Pieces complex_plane_pieces(const ComplexPlaneSpec& c);
// Rings of straight segments, then the spokes.
double polar_plane_piece_count(const PolarPlaneSpec& p);
// Stops early when the poller says so (the caller discards the pieces).
Result<shapes::Pieces> polar_plane_pieces(const PolarPlaneSpec& p, InterruptPoller& poller);

}  // namespace korvel
