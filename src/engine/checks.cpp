/*
 * Field checks shared by the primitive constructors, the bounds code and extraction. Each check
 * returns an empty Status on success, or a value error whose message names the failing field.
 * Composite checks run their field checks in a fixed order and return the first failure, so that
 * order decides which message a caller sees. Field names are built from a class prefix plus a
 * suffix, or with indexed_field for elements of a list.
 */
#include "engine/checks.hpp"

#include <cmath>
#include <string>

#include "engine/messages.hpp"

namespace korvel {

Status check_finite(float value, std::string_view field) {
    // NaN and both infinities fail.
    if (!std::isfinite(value)) return value_error(must_be_finite(field));
    return {};
}

Status check_positive(float value, std::string_view field) {
    // NaN and infinities fail isfinite; the negated comparison then refuses zero and negative
    // values with the same message.
    if (!std::isfinite(value) || !(value > 0.0f)) return value_error(must_be_positive(field));
    return {};
}

Status check_unit_interval(float value, std::string_view field) {
    // Both ends are inclusive, so 0 and 1 pass; NaN fails through isfinite.
    if (!std::isfinite(value) || value < 0.0f || value > 1.0f) return value_error(must_be_unit_interval(field));
    return {};
}

Status check_non_negative(float value, std::string_view field) {
    if (auto s = check_finite(value, field); !s) return s;
    // Infinite values are reported as not finite, never as negative.
    if (value < 0.0f) return value_error(must_be_non_negative(field));
    return {};
}

Status check_color(const Color& color, std::string_view prefix) {
    // Channels are checked r, g, b, then a. With the default prefix a failure names a field such
    // as Color.g.
    const std::string p(prefix);
    if (auto s = check_unit_interval(color.r, p + ".r"); !s) return s;
    if (auto s = check_unit_interval(color.g, p + ".g"); !s) return s;
    if (auto s = check_unit_interval(color.b, p + ".b"); !s) return s;
    return check_unit_interval(color.a, p + ".a");
}

// Strict threshold on the Euclidean distance, so points 1e-7 apart fail. std::hypot avoids
// overflow when squaring large differences.
bool has_length(Point start, Point end) { return std::hypot(end.x - start.x, end.y - start.y) > 1e-6f; }

Status check_end_points(std::string_view prefix, float x1, float y1, float x2, float y2) {
    const std::string p(prefix);
    if (auto s = check_finite(x1, p + ".x1"); !s) return s;
    if (auto s = check_finite(y1, p + ".y1"); !s) return s;
    if (auto s = check_finite(x2, p + ".x2"); !s) return s;
    if (auto s = check_finite(y2, p + ".y2"); !s) return s;
    // This check runs only after all four coordinates are finite, so a NaN coordinate is reported
    // as not finite rather than as coincident points.
    if (!has_length({x1, y1}, {x2, y2})) return value_error(p + ": start and end must differ");
    return {};
}

Status check_circle(const prim::Circle& c) {
    if (auto s = check_finite(c.x, "Circle.x"); !s) return s;
    if (auto s = check_finite(c.y, "Circle.y"); !s) return s;
    return check_positive(c.radius, "Circle.radius");
}

Status check_dot(float cx, float cy, float radius) {
    if (auto s = check_finite(cx, "Dot.cx"); !s) return s;
    if (auto s = check_finite(cy, "Dot.cy"); !s) return s;
    return check_positive(radius, "Dot.radius");
}

Status check_rectangle(const prim::Rectangle& r) {
    if (auto s = check_finite(r.cx, "Rectangle.cx"); !s) return s;
    if (auto s = check_finite(r.cy, "Rectangle.cy"); !s) return s;
    if (auto s = check_positive(r.width, "Rectangle.width"); !s) return s;
    return check_positive(r.height, "Rectangle.height");
}

Status check_square(float cx, float cy, float side_length) {
    if (auto s = check_finite(cx, "Square.cx"); !s) return s;
    if (auto s = check_finite(cy, "Square.cy"); !s) return s;
    return check_positive(side_length, "Square.side_length");
}

Status check_line(const prim::Line& l) {
    if (auto s = check_end_points("Line", l.x1, l.y1, l.x2, l.y2); !s) return s;
    return check_positive(l.thickness, "Line.thickness");
}

Status check_mandelbrot(const prim::Mandelbrot& m) {
    if (auto s = check_finite(m.cx, "Mandelbrot.cx"); !s) return s;
    if (auto s = check_finite(m.cy, "Mandelbrot.cy"); !s) return s;
    if (auto s = check_positive(m.zoom, "Mandelbrot.zoom"); !s) return s;
    // A count of zero is refused here.
    if (m.max_iter == 0) return value_error("Mandelbrot: max_iter must be > 0");
    return check_finite(m.alpha, "Mandelbrot.alpha");
}

// Julia checks the zoom and the iteration count before its constant.
Status check_julia(const prim::Julia& j) {
    if (auto s = check_positive(j.zoom, "Julia.zoom"); !s) return s;
    if (j.max_iter == 0) return value_error("Julia: max_iter must be > 0");
    if (auto s = check_finite(j.c_re, "Julia.c_re"); !s) return s;
    if (auto s = check_finite(j.c_im, "Julia.c_im"); !s) return s;
    return check_finite(j.alpha, "Julia.alpha");
}

Status check_text_anchor(std::string_view cls, float cx, float cy, float size) {
    const std::string prefix(cls);
    if (auto s = check_finite(cx, prefix + ".cx"); !s) return s;
    if (auto s = check_finite(cy, prefix + ".cy"); !s) return s;
    return check_positive(size, prefix + ".size");
}

namespace {

// Checks x then y of each point in index order and stops at the first non-finite value. The
// message names the point by its index.
Status check_points(std::span<const Point> points, std::string_view prefix) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (auto s = check_finite(points[i].x, indexed_field(prefix, i, ".x")); !s) return s;
        if (auto s = check_finite(points[i].y, indexed_field(prefix, i, ".y")); !s) return s;
    }
    return {};
}

}  // namespace

Status check_polygon(std::span<const Point> points) {
    // The count is checked before any coordinate.
    if (points.size() < 3) return value_error("Polygon: points must contain at least 3 vertices");
    return check_points(points, "Polygon.points");
}

Status check_stroked_points(std::span<const Point> points, float thickness) {
    // Thickness is checked first, then the count, then the points.
    if (auto s = check_positive(thickness, "StrokedPath.thickness"); !s) return s;
    if (points.size() < 2) return value_error("StrokedPath: points must contain at least two points");
    return check_points(points, "StrokedPath.points");
}

Status check_stroked_path(const prim::StrokedPath& path) {
    if (auto s = check_positive(path.thickness, "StrokedPath.thickness"); !s) return s;
    // Two commands are the minimum: a move_to plus one segment.
    if (path.commands.size() < 2) return value_error("StrokedPath: commands must contain at least one segment");
    // Only the first command's tag is checked; later commands may have any tag.
    if (path.commands.front().tag != static_cast<std::uint32_t>(PathTag::MoveTo)) {
        return value_error("StrokedPath: commands must start with a move_to point");
    }
    constexpr std::string_view prefix = "StrokedPath.commands";
    for (std::size_t i = 0; i < path.commands.size(); ++i) {
        const PathCommand& c = path.commands[i];
        if (c.tag == static_cast<std::uint32_t>(PathTag::QuadTo)) {
            if (auto s = check_finite(c.v[0], indexed_field(prefix, i, ".ctrl.x")); !s) return s;
            if (auto s = check_finite(c.v[1], indexed_field(prefix, i, ".ctrl.y")); !s) return s;
            if (auto s = check_finite(c.v[2], indexed_field(prefix, i, ".to.x")); !s) return s;
            if (auto s = check_finite(c.v[3], indexed_field(prefix, i, ".to.y")); !s) return s;
        } else {
            // Any tag that is not QuadTo or MoveTo is named as line_to in the messages.
            const std::string_view kind = c.tag == static_cast<std::uint32_t>(PathTag::MoveTo) ? ".move_to" : ".line_to";
            if (auto s = check_finite(c.v[0], indexed_field(prefix, i, std::string(kind) + ".x")); !s) return s;
            if (auto s = check_finite(c.v[1], indexed_field(prefix, i, std::string(kind) + ".y")); !s) return s;
        }
    }
    return {};
}

}  // namespace korvel

namespace korvel {

namespace {

// rule is the whole error message and is used unchanged.
Status check_at_least(std::uint32_t value, std::uint32_t minimum, std::string_view rule) {
    if (value < minimum) return value_error(std::string(rule));
    return {};
}

}  // namespace

Status check_sphere(const prim::SphereSurface& s) {
    if (auto r = check_positive(s.radius, "SphereSurface.radius"); !r) return r;
    // The minimums differ between the two directions: 3 for u_steps and 2 for v_steps.
    if (auto r = check_at_least(s.u_steps, 3, "SphereSurface: u_steps must be >= 3"); !r) return r;
    if (auto r = check_at_least(s.v_steps, 2, "SphereSurface: v_steps must be >= 2"); !r) return r;
    return check_positive(s.thickness, "SphereSurface.thickness");
}

Status check_torus(const prim::TorusSurface& t) {
    if (auto r = check_positive(t.major_radius, "TorusSurface.major_radius"); !r) return r;
    if (auto r = check_positive(t.minor_radius, "TorusSurface.minor_radius"); !r) return r;
    // Both segment counts need at least 3, and they are checked only after both radii.
    if (auto r = check_at_least(t.major_segments, 3, "TorusSurface: major_segments must be >= 3"); !r) return r;
    if (auto r = check_at_least(t.minor_segments, 3, "TorusSurface: minor_segments must be >= 3"); !r) return r;
    return check_positive(t.thickness, "TorusSurface.thickness");
}

}  // namespace korvel
