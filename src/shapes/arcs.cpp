/*
 * Turns shape parameters into drawing pieces. Each `check_*` function validates a shape's
 * parameters, and its `*_pieces` partner then builds the shape from them. Every point lies on a
 * circle or ellipse at evenly spaced angles, and `arc_angles` supplies those angles for the
 * arc-based shapes. An arc becomes a run of thick line pieces. Sectors, annuli, ellipses, regular
 * polygons and stars each become one polygon. The point-count checks bound the size of the polygon
 * each builder will make.
 */
#include "shapes/arcs.hpp"

#include <cmath>
#include <string>

#include "engine/bounds.hpp"
#include "shapes/layout.hpp"

namespace korvel::shapes {

namespace {

// Angles are in radians, as `std::cos` and `std::sin` take them. For example, r = 2 at angle 0
// gives (cx + 2, cy).
Point on_circle(float cx, float cy, float r, float angle) {
    return {cx + r * std::cos(angle), cy + r * std::sin(angle)};
}

// Checks run in a fixed order and the first failure is returned. The point budget is segments + 2:
// a sector's polygon holds the centre plus segments + 1 arc points.
Status check_sweep(const char* cls, float radius, std::uint32_t segments, float start, float end) {
    const std::string c(cls);
    if (radius <= 0.0f) return value_error(c + ": radius must be > 0");
    if (segments <= 1) return value_error(c + ": segments must be >= 2");
    if (std::abs(end - start) < 1e-6f) return value_error(c + ": start_angle and end_angle must differ");
    return check_point_count(c + ".segments", static_cast<double>(segments) + 2);
}

}  // namespace

// Returns segments + 1 evenly spaced angles, from start_angle up to end_angle inclusive. Each
// angle is computed from j directly, so rounding does not build up along the sweep. For example, 0
// to 1 with 4 segments gives 0, 0.25, 0.5, 0.75, 1. A negative sweep gives falling angles.
// Segments must be non-zero, which the checks ensure.
std::vector<float> arc_angles(float start_angle, float end_angle, std::uint32_t segments) {
    const float sweep = end_angle - start_angle;
    std::vector<float> angles;
    angles.reserve(segments + 1);
    for (std::uint32_t j = 0; j <= segments; ++j) {
        angles.push_back(static_cast<float>(j) * sweep / static_cast<float>(segments) + start_angle);
    }
    return angles;
}

// An arc is also limited by its number of line pieces, one per segment.
Status check_arc(const ArcParams& p) {
    if (auto s = check_sweep("Arc", p.radius, p.segments, p.start_angle, p.end_angle); !s) return s;
    return check_piece_count("Arc.segments", p.segments);
}

Status check_sector(const ArcParams& p) {
    return check_sweep("Sector", p.radius, p.segments, p.start_angle, p.end_angle);
}

// Builds one thick line piece per pair of neighbouring angles. If the poller reports an interrupt,
// the loop stops and the remaining entries stay as constructed.
Pieces arc_pieces(const ArcParams& p, InterruptPoller& poller) {
    const std::vector<float> angles = arc_angles(p.start_angle, p.end_angle, p.segments);
    Pieces pieces(p.segments);  // sized up front: filled in place, never moved
    for (std::size_t j = 0; j + 1 < angles.size() && !poller.poll(); ++j) {
        pieces[j] = line_piece(on_circle(p.cx, p.cy, p.radius, angles[j]), on_circle(p.cx, p.cy, p.radius, angles[j + 1]),
                               p.thickness, p.color);
    }
    return pieces;
}

// The sector is built around the origin, as its centre plus its arc points. Then the centre of the
// points' bounding box is moved to (cx, cy). For example, radius 1 from 0 to pi/2 gives (0,0),
// (1,0) and (0,1), whose box centre (0.5, 0.5) is shifted onto (cx, cy). The box is never empty,
// because the origin is always added.
Pieces sector_pieces(const ArcParams& p) {
    std::vector<Point> points{{0.0f, 0.0f}};
    for (float a : arc_angles(p.start_angle, p.end_angle, p.segments)) points.push_back(on_circle(0, 0, p.radius, a));
    BoxUnion box;
    for (const Point& v : points) box.add(Bounds{v.x, v.x, v.y, v.y});
    const Point centre = centre_of(*box.box);
    const Point offset{p.cx - centre.x, p.cy - centre.y};
    for (Point& v : points) v = v + offset;
    return {prim::Polygon{std::move(points), p.color}};
}

// Both radii must be positive, with inner strictly below outer. The outline holds segments + 1
// points on each ring.
Status check_annulus(const AnnulusParams& p) {
    if (p.outer_radius <= 0.0f || p.inner_radius <= 0.0f) return value_error("Annulus: radii must be > 0");
    if (p.outer_radius <= p.inner_radius) return value_error("Annulus: inner_radius must be < outer_radius");
    if (p.segments <= 1) return value_error("Annulus: segments must be >= 2");
    if (std::abs(p.end_angle - p.start_angle) < 1e-6f) return value_error("Annulus: start_angle and end_angle must differ");
    return check_point_count("Annulus.segments", 2.0 * (static_cast<double>(p.segments) + 1));
}

// The outer ring runs forward and the inner ring backward, so the single outline goes around the
// band without crossing itself.
Pieces annulus_pieces(const AnnulusParams& p) {
    const std::vector<float> angles = arc_angles(p.start_angle, p.end_angle, p.segments);
    std::vector<Point> points;
    points.reserve(2 * angles.size());
    for (float a : angles) points.push_back(on_circle(p.cx, p.cy, p.outer_radius, a));
    for (auto a = angles.rbegin(); a != angles.rend(); ++a) points.push_back(on_circle(p.cx, p.cy, p.inner_radius, *a));
    return {prim::Polygon{std::move(points), p.color}};
}

// Needs at least 3 segments, since one point is made per segment.
Status check_ellipse(const EllipseParams& p) {
    if (p.rx <= 0.0f || p.ry <= 0.0f) return value_error("Ellipse: radii must be > 0");
    if (p.segments <= 2) return value_error("Ellipse: segments must be >= 3");
    return check_point_count("Ellipse.segments", p.segments);
}

// Samples a full turn at `segments` angles. The last angle stops one step short of 2π, so the
// first point is not repeated.
Pieces ellipse_pieces(const EllipseParams& p) {
    std::vector<Point> points;
    points.reserve(p.segments);
    for (std::uint32_t i = 0; i < p.segments; ++i) {
        const float phi = static_cast<float>(i) * kTwoPi / static_cast<float>(p.segments);
        points.push_back({p.cx + p.rx * std::cos(phi), p.cy + p.ry * std::sin(phi)});
    }
    return {prim::Polygon{std::move(points), p.color}};
}

Status check_regular_polygon(const RegularPolygonParams& p) {
    if (p.n <= 2) return value_error("RegularPolygon: n must be >= 3");
    if (p.radius <= 0.0f) return value_error("RegularPolygon: radius must be > 0");
    return check_point_count("RegularPolygon.n", p.n);
}

// Places n vertices evenly on the circle, with the first at the angle `rotation`.
Pieces regular_polygon_pieces(const RegularPolygonParams& p) {
    std::vector<Point> points;
    points.reserve(p.n);
    for (std::uint32_t i = 0; i < p.n; ++i) {
        const float phi = static_cast<float>(i) * kTwoPi / static_cast<float>(p.n) + p.rotation;
        points.push_back(on_circle(p.cx, p.cy, p.radius, phi));
    }
    return {prim::Polygon{std::move(points), p.color}};
}

Status check_star(const StarParams& p) {
    if (p.n_points <= 2) return value_error("Star: n_points must be >= 3");
    if (p.outer_radius <= 0.0f || p.inner_radius <= 0.0f) return value_error("Star: radii must be > 0");
    return check_point_count("Star.n_points", 2.0 * p.n_points);
}

// Makes 2n points, each pi/n apart, with even indices on the outer radius and odd indices on the
// inner one. For example, n_points = 5 gives 10 points 36° apart, with tips at 0°, 72° and so on,
// each plus the rotation.
Pieces star_pieces(const StarParams& p) {
    std::vector<Point> points;
    const std::uint32_t count = 2 * p.n_points;
    points.reserve(count);
    const float step = kPi / static_cast<float>(p.n_points);
    for (std::uint32_t i = 0; i < count; ++i) {
        const float phi = static_cast<float>(i) * step + p.rotation;
        points.push_back(on_circle(p.cx, p.cy, i % 2 == 0 ? p.outer_radius : p.inner_radius, phi));
    }
    return {prim::Polygon{std::move(points), p.color}};
}

}  // namespace korvel::shapes
