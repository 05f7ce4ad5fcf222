/*
 * Declares the arc-family shapes (arcs, sectors, rings, ellipses, regular polygons and stars),
 * each as a plain parameter struct with a check function that returns a Status and a function that
 * builds its pieces. A `declare<...>` call then binds each struct to a Python class. It names the
 * class, gives two doc strings and the check function, lists the class's methods, and adds one
 * field entry per struct member it exposes; `required` fields have no default. Arc and Sector
 * share one struct and most of their field entries, so both classes expose the same names, docs
 * and defaults.
 */
#pragma once
// Arcs, sectors, rings, ellipses, regular polygons and stars: their checks and their pieces.
#include <cstdint>
#include <vector>

#include "engine/error.hpp"
#include "os/interrupt.hpp"
#include "shapes/declaration.hpp"
#include "shapes/piece.hpp"

namespace korvel::shapes {

// Used as the default end_angle of Annulus, so a ring built with no end_angle runs a full turn
// from start_angle.
inline constexpr float kTwoPi = 6.2831855f;
inline constexpr float kPi = 3.1415927f;

// Arc and Sector (thickness unused by Sector).
struct ArcParams {
    // Angles are in radians, counter-clockwise from +x, as the field docs state; the sweep is
    // end_angle minus start_angle.
    float cx, cy, radius, start_angle, end_angle;
    Color color;
    // Only Arc reads this; the Sector declaration binds no thickness field.
    float thickness;
    // Number of straight pieces along the arc; with arc_angles, 4 segments over a sweep of pi give
    // 5 angles spaced pi/4 apart.
    std::uint32_t segments;
};
Status check_arc(const ArcParams& p);
Status check_sector(const ArcParams& p);
// `segments` lines; stops early when the poller says so (the caller discards the pieces).
Pieces arc_pieces(const ArcParams& p, InterruptPoller& poller);
// The number of pieces arc_pieces yields when it is not interrupted, returned as a double.
inline double arc_piece_count(const ArcParams& p) { return p.segments; }
Pieces sector_pieces(const ArcParams& p);  // one polygon, its bounding box centred on (cx, cy)

// Ring parameters; start_angle defaults to 0 and end_angle to kTwoPi in kAnnulus.
struct AnnulusParams {
    float cx, cy, outer_radius, inner_radius;
    Color color;
    float start_angle, end_angle;
    // Used for both the outer and the inner arc, which together outline one polygon.
    std::uint32_t segments;
};
Status check_annulus(const AnnulusParams& p);
Pieces annulus_pieces(const AnnulusParams& p);  // outer arc forward, inner arc backward

struct EllipseParams {
    float cx, cy, rx, ry;
    Color color;
    // Number of outline vertices; kEllipse defaults it to 64, twice the arc default.
    std::uint32_t segments;
};
Status check_ellipse(const EllipseParams& p);
Pieces ellipse_pieces(const EllipseParams& p);

struct RegularPolygonParams {
    // Vertex count, documented as at least 3; the field comes first in the class, before the
    // centre.
    std::uint32_t n;
    float cx, cy, radius;
    Color color;
    // Angle of the first vertex in radians; the others follow at equal steps around the circle.
    float rotation;
};
Status check_regular_polygon(const RegularPolygonParams& p);
Pieces regular_polygon_pieces(const RegularPolygonParams& p);

struct StarParams {
    // Each point adds one outer and one inner vertex, so 5 points make a 10-vertex polygon.
    std::uint32_t n_points;
    float cx, cy, outer_radius, inner_radius;
    Color color;
    float rotation;
};
Status check_star(const StarParams& p);
Pieces star_pieces(const StarParams& p);  // 2 x n_points vertices, outer first

// The Python classes, one declaration each.

namespace arc_fields {
// Field entries shared by kArc and kSector; each names the Python field, the member it fills and
// its doc string.
inline constexpr auto cx = required("cx", &ArcParams::cx, "Centre x (scene units).");
inline constexpr auto cy = required("cy", &ArcParams::cy, "Centre y (scene units).");
inline constexpr auto radius = required("radius", &ArcParams::radius, "Radius (scene units).");
inline constexpr auto start_angle =
    required("start_angle", &ArcParams::start_angle, "Where the arc starts (radians, counter-clockwise from +x).");
inline constexpr auto end_angle = required("end_angle", &ArcParams::end_angle, "Where the arc ends (radians).");
inline constexpr auto color = required("color", &ArcParams::color, "Colour.");
// Default of 32 straight segments, shared by Arc and Sector.
inline constexpr auto segments =
    with_default("segments", &ArcParams::segments, 32, "Number of straight segments along the arc.");
}  // namespace arc_fields

// Arc lists its shared fields in order, with thickness (default 0.01) placed just before segments.
inline constexpr auto kArc = declare<ArcParams>(
    "Arc", "A circular arc drawn as straight line segments.",
    "An arc around (cx, cy) from start_angle to end_angle (radians, counter-clockwise).", &check_arc,
    std::array{Member{"pieces", "(self) -> list[Line]", "Returns `segments` Lines along the arc."}}, arc_fields::cx,
    arc_fields::cy, arc_fields::radius, arc_fields::start_angle, arc_fields::end_angle, arc_fields::color,
    with_default("thickness", &ArcParams::thickness, 0.01, "Line width (scene units)."), arc_fields::segments);

// Sector is the same field list as Arc without thickness.
inline constexpr auto kSector = declare<ArcParams>(
    "Sector", "A filled circular sector whose bounding box is centred on (cx, cy).",
    "A sector (apex and arc) whose bounding box, not its apex, is centred on (cx, cy).", &check_sector,
    std::array{Member{"pieces", "(self) -> list[Polygon]", "Returns [polygon]: the apex followed by the arc."}},
    arc_fields::cx, arc_fields::cy, arc_fields::radius, arc_fields::start_angle, arc_fields::end_angle,
    arc_fields::color, arc_fields::segments);

// end_angle uses elided_default rather than with_default, still with kTwoPi as its value; the
// other defaults are 0.0 for start_angle and 32 segments.
inline constexpr auto kAnnulus = declare<AnnulusParams>(
    "Annulus", "A filled ring, or part of one, between two radii.",
    "A ring around (cx, cy) from start_angle to end_angle (a full turn, 2 pi, by default).", &check_annulus,
    std::array{Member{"pieces", "(self) -> list[Polygon]",
                      "Returns [polygon]: the outer arc forward, then the inner arc backward."}},
    required("cx", &AnnulusParams::cx, "Centre x (scene units)."),
    required("cy", &AnnulusParams::cy, "Centre y (scene units)."),
    required("outer_radius", &AnnulusParams::outer_radius, "Outer radius (scene units)."),
    required("inner_radius", &AnnulusParams::inner_radius, "Inner radius, less than outer_radius (scene units)."),
    required("color", &AnnulusParams::color, "Fill colour."),
    with_default("start_angle", &AnnulusParams::start_angle, 0.0, "Where the ring starts (radians)."),
    elided_default("end_angle", &AnnulusParams::end_angle, kTwoPi, "Where the ring ends (radians; 2 pi by default)."),
    with_default("segments", &AnnulusParams::segments, 32, "Number of straight segments along each arc."));

// All fields are required except segments, which defaults to 64.
inline constexpr auto kEllipse = declare<EllipseParams>(
    "Ellipse", "A filled axis-aligned ellipse.", "An ellipse centred on (cx, cy) with radii rx and ry.",
    &check_ellipse, std::array{Member{"pieces", "(self) -> list[Polygon]", "Returns [polygon] with `segments` vertices."}},
    required("cx", &EllipseParams::cx, "Centre x (scene units)."),
    required("cy", &EllipseParams::cy, "Centre y (scene units)."),
    required("rx", &EllipseParams::rx, "Radius along x (scene units)."),
    required("ry", &EllipseParams::ry, "Radius along y (scene units)."),
    required("color", &EllipseParams::color, "Fill colour."),
    with_default("segments", &EllipseParams::segments, 64, "Number of vertices on the outline."));

// n is required and listed first; rotation defaults to 0.0.
inline constexpr auto kRegularPolygon = declare<RegularPolygonParams>(
    "RegularPolygon", "A filled regular polygon.", "n vertices on a circle around (cx, cy), the first at angle rotation.",
    &check_regular_polygon, std::array{Member{"pieces", "(self) -> list[Polygon]", "Returns [polygon] with n vertices."}},
    required("n", &RegularPolygonParams::n, "Number of vertices, at least 3."),
    required("cx", &RegularPolygonParams::cx, "Centre x (scene units)."),
    required("cy", &RegularPolygonParams::cy, "Centre y (scene units)."),
    required("radius", &RegularPolygonParams::radius, "Distance from the centre to each vertex (scene units)."),
    required("color", &RegularPolygonParams::color, "Fill colour."),
    with_default("rotation", &RegularPolygonParams::rotation, 0.0, "Angle of the first vertex (radians)."));

// n_points comes first; both radii are required and rotation defaults to 0.0.
inline constexpr auto kStar = declare<StarParams>(
    "Star", "A filled star.", "A star of n_points points around (cx, cy), alternating outer and inner radius.",
    &check_star,
    std::array{Member{"pieces", "(self) -> list[Polygon]", "Returns [polygon] with 2 x n_points vertices."}},
    required("n_points", &StarParams::n_points, "Number of points, at least 3."),
    required("cx", &StarParams::cx, "Centre x (scene units)."), required("cy", &StarParams::cy, "Centre y (scene units)."),
    required("outer_radius", &StarParams::outer_radius, "Distance of the points from the centre (scene units)."),
    required("inner_radius", &StarParams::inner_radius, "Distance of the inner corners (scene units)."),
    required("color", &StarParams::color, "Fill colour."),
    with_default("rotation", &StarParams::rotation, 0.0, "Angle of the first point (radians)."));

// The angles start + j x sweep / segments for j = 0..segments.
std::vector<float> arc_angles(float start_angle, float end_angle, std::uint32_t segments);

}  // namespace korvel::shapes
