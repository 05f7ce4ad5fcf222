/*
 * Checks and draws connectors between two points: straight arrows and double arrows, braces with
 * an optional centred label, and quadratic curves with zero, one or two tips. Each check runs its
 * tests in order and returns the first failing status. The class name is passed in, so shared
 * checks report the right type. Curved arrows sample the quadratic into segments + 1 points, trim
 * the shaft by arc length to make room for each tip, and stroke it as a polyline. A plain curved
 * line is emitted as a single quadratic path command.
 */
#include "shapes/connectors.hpp"

#include <algorithm>
#include <optional>

#include "engine/checks.hpp"

namespace korvel::shapes {

namespace {

Status check_segments(std::string_view cls, std::uint32_t segments) {
    if (segments < 2) return value_error(std::string(cls) + ": segments must be >= 2");
    // Two segments is the least accepted; the count passed on is 2 × (segments + 1), for example
    // 66 for 32 segments.
    return check_point_count(std::string(cls) + ".segments", 2.0 * (static_cast<double>(segments) + 1));
}

Status check_points(std::string_view cls, Point s, Point e) { return check_end_points(cls, s.x, s.y, e.x, e.y); }

Point unit_direction(Point s, Point e) {
    const Point d = e - s;
    // Divides by the distance between the points, so start and end must differ.
    return d / length(d);
}

// A triangle from `tip` back to the base at `base`, as wide as `size`, across direction v.
prim::Polygon tip_polygon(Point tip, Point base, Point v, float size, const Color& color) {
    // v is used only for its normal, so its sign does not matter; base + n and base - n are the
    // two back corners, size apart when v is a unit vector.
    const Point n = left_normal(v) * (0.5f * size);
    return {{tip, base + n, base - n}, color};
}

// The unit vector of v, or none when it is no longer than 1e-6.
std::optional<Point> unit_or_none(Point v) {
    const float len = length(v);
    // Written as !(len > 1e-6) so that a NaN length also yields none.
    if (!(len > 1e-6f)) return std::nullopt;
    return v / len;
}

// Unlike unit_or_none, this always returns a vector, dividing by at least 1e-6.
Point unit_at_least(Point v) { return v / std::max(length(v), 1e-6f); }

prim::StrokedPath polyline_path(const std::vector<Point>& points, float thickness, const Color& color) {
    std::vector<PathCommand> commands;
    commands.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        commands.push_back(i == 0 ? PathCommand::move_to(points[i].x, points[i].y)
                                  : PathCommand::line_to(points[i].x, points[i].y));
    }
    return {std::move(commands), color, thickness};
}

// The tip is at least 2.5 line thicknesses long: thickness 0.01 and tip_size 0.02 give 0.025.
float tip_length(const CurveParams& p) { return std::max(p.tip_size, 2.5f * p.thickness); }

// The point at arc-length position s along the polyline.
Point point_at(const std::vector<Point>& points, float s) {
    if (s <= 0.0f) return points.front();
    float walked = 0.0f;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const float seg = length(points[i + 1] - points[i]);
        // Segments of length 1e-6 or less are skipped, so the interpolation never divides by zero;
        // a position past the total length falls through to the last point.
        if (!(seg > 1e-6f)) continue;
        // Interpolates linearly inside the segment that holds s: s = 1.5 over two unit segments
        // lands halfway along the second.
        if (s <= walked + seg) return points[i] + (points[i + 1] - points[i]) * ((s - walked) / seg);
        walked += seg;
    }
    return points.back();
}

// The end tip of a curved arrow on the trimmed shaft.
prim::Polygon end_tip(const CurveParams& p, const std::vector<Point>& shaft, float k) {
    std::optional<Point> v;
    if (shaft.size() >= 2) v = unit_or_none(shaft[shaft.size() - 1] - shaft[shaft.size() - 2]);
    // Uses the shaft's last segment when it is long enough, otherwise the curve's end tangent, 2 ×
    // (end - control).
    const Point dir = v ? *v : unit_at_least((p.end - curve_control(p)) * 2.0f);
    // The tip spans from the untrimmed end back to the trimmed shaft end, filling the length that
    // was trimmed off.
    return tip_polygon(p.end, shaft.back(), dir, k, p.color);
}

}  // namespace

namespace {

Status check_arrow_as(std::string_view cls, const ArrowParams& p) {
    const std::string c(cls);
    if (auto s = check_points(cls, p.start, p.end); !s) return s;
    if (auto s = check_positive(p.tip_size, c + ".tip_size"); !s) return s;
    return check_positive(p.thickness, c + ".thickness");
}

}  // namespace

Status check_arrow(const ArrowParams& p) { return check_arrow_as("Arrow", p); }
Status check_double_arrow(const ArrowParams& p) { return check_arrow_as("DoubleArrow", p); }

Pieces arrow_pieces(const ArrowParams& p) {
    const Point u = unit_direction(p.start, p.end);
    // Example: start (0, 0), end (1, 0) and tip_size 0.1 give base (0.9, 0), so the line stops
    // where the triangle begins.
    const Point base = p.end - u * p.tip_size;
    return {line_piece(p.start, base, p.thickness, p.color), tip_polygon(p.end, base, u, p.tip_size, p.color)};
}

Pieces double_arrow_pieces(const ArrowParams& p) {
    const Point u = unit_direction(p.start, p.end);
    const Point end_base = p.end - u * p.tip_size;
    const Point start_base = p.start + u * p.tip_size;
    // Both tips share u; only their tip and base points differ, since tip_polygon uses the
    // direction only for its normal.
    return {line_piece(start_base, end_base, p.thickness, p.color), tip_polygon(p.end, end_base, u, p.tip_size, p.color),
            tip_polygon(p.start, start_base, u, p.tip_size, p.color)};
}

namespace {

Status check_brace_as(std::string_view cls, const BraceParams& p) {
    const std::string c(cls);
    if (auto s = check_points(cls, p.start, p.end); !s) return s;
    if (auto s = check_positive(p.depth, c + ".depth"); !s) return s;
    return check_positive(p.thickness, c + ".thickness");
}

}  // namespace

Status check_brace(const BraceParams& p) { return check_brace_as("Brace", p); }

Status check_brace_label(const BraceParams& p) {
    if (auto s = check_brace_as("BraceLabel", p); !s) return s;
    if (auto s = check_positive(p.label_offset, "BraceLabel.label_offset"); !s) return s;
    return check_positive(p.label_size, "BraceLabel.label_size");
}

Point brace_apex(const BraceParams& p) {
    // The apex is the chord midpoint pushed depth along the right normal of the start-to-end
    // direction, so swapping start and end flips the brace to the other side.
    return midpoint(p.start, p.end) + right_normal(unit_direction(p.start, p.end)) * p.depth;
}

Pieces brace_pieces(const BraceParams& p) {
    const Point apex = brace_apex(p);
    return {line_piece(p.start, apex, p.thickness, p.color), line_piece(apex, p.end, p.thickness, p.color)};
}

Pieces brace_label_pieces(const BraceParams& p) {
    Pieces pieces = brace_pieces(p);
    // The label sits label_offset further along the same normal, beyond the apex, and is centred
    // on that point.
    const Point at = brace_apex(p) + right_normal(unit_direction(p.start, p.end)) * p.label_offset;
    pieces.push_back(prim::Text{at.x, at.y, p.label_size, p.color, p.content, static_cast<std::uint8_t>(Anchor::Center)});
    return pieces;
}

Status check_curved_line(const CurveParams& p) {
    if (auto s = check_points("CurvedLine", p.start, p.end); !s) return s;
    if (auto s = check_finite(p.arc_offset, "CurvedLine.arc_offset"); !s) return s;
    if (auto s = check_positive(p.thickness, "CurvedLine.thickness"); !s) return s;
    return check_segments("CurvedLine", p.segments);
}

namespace {

Status check_curved_arrow_as(std::string_view cls, const CurveParams& p) {
    const std::string c(cls);
    if (auto s = check_points(cls, p.start, p.end); !s) return s;
    if (auto s = check_finite(p.arc_offset, c + ".arc_offset"); !s) return s;
    if (auto s = check_positive(p.tip_size, c + ".tip_size"); !s) return s;
    if (auto s = check_positive(p.thickness, c + ".thickness"); !s) return s;
    return check_segments(cls, p.segments);
}

}  // namespace

Status check_curved_arrow(const CurveParams& p) { return check_curved_arrow_as("CurvedArrow", p); }
Status check_curved_double_arrow(const CurveParams& p) { return check_curved_arrow_as("CurvedDoubleArrow", p); }

Point curve_control(const CurveParams& p) {
    const Point d = p.end - p.start;
    // The control point sits off the chord midpoint along left_normal(d) scaled by arc_offset /
    // |d|. An arc_offset of 0 puts it on the chord, giving a straight curve, and the sign of
    // arc_offset picks the side.
    return midpoint(p.start, p.end) + left_normal(d) * p.arc_offset / length(d);
}

std::vector<Point> sample_quadratic(Point s, Point c, Point e, std::uint32_t segments) {
    std::vector<Point> points;
    points.reserve(segments + 1);
    for (std::uint32_t i = 0; i <= segments; ++i) {
        // t runs from 0 to 1 in segments equal steps, so the first and last points are s and e.
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const float u = 1.0f - t;
        // The quadratic Bézier in Bernstein form: (1-t)² s + 2(1-t)t c + t² e.
        points.push_back(s * (u * u) + c * (2.0f * u * t) + e * (t * t));
    }
    return points;
}

std::vector<Point> trim_by_arc_length(const std::vector<Point>& points, float start_trim, float end_trim) {
    float total = 0.0f;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) total += length(points[i + 1] - points[i]);
    // Fewer than two points, or a total length of 1e-6 or less, come back untrimmed.
    if (points.size() < 2 || total <= 1e-6f) return points;
    // Each trim is capped at 45% of the length, so the two trims together always leave at least
    // 10% of the shaft.
    const float cap = 0.45f * total;
    const float head = std::min(std::max(start_trim, 0.0f), cap);
    // usable is never negative: total 1, start_trim 0 and end_trim 0.1 give head 0 and usable 0.9.
    const float usable = std::max(total - std::min(std::max(end_trim, 0.0f), cap), head) - head;
    const std::size_t segments = points.size() - 1;
    std::vector<Point> out;
    out.reserve(points.size());
    for (std::size_t i = 0; i <= segments; ++i) {
        // The output keeps the input's point count, spaced evenly by arc length rather than by t;
        // with 3 points, the example above gives positions 0, 0.45 and 0.9.
        const float s = static_cast<float>(i) / static_cast<float>(segments) * usable + head;
        out.push_back(point_at(points, s));
    }
    return out;
}

Pieces curved_line_pieces(const CurveParams& p) {
    const Point c = curve_control(p);
    prim::StrokedPath path{{PathCommand::move_to(p.start.x, p.start.y), PathCommand::quad_to(c.x, c.y, p.end.x, p.end.y)},
                           p.color, p.thickness};
    return {std::move(path)};
}

Pieces curved_arrow_pieces(const CurveParams& p) {
    const float k = tip_length(p);
    // Only the end is trimmed, by the tip length, so the tip covers the removed part.
    const std::vector<Point> shaft = trim_by_arc_length(sample_quadratic(p.start, curve_control(p), p.end, p.segments), 0.0f, k);
    prim::Polygon tip = end_tip(p, shaft, k);
    return {polyline_path(shaft, p.thickness, p.color), std::move(tip)};
}

Pieces curved_double_arrow_pieces(const CurveParams& p) {
    const float k = tip_length(p);
    const Point c = curve_control(p);
    const std::vector<Point> shaft = trim_by_arc_length(sample_quadratic(p.start, c, p.end, p.segments), k, k);
    std::optional<Point> w;
    // The start direction points backwards, from the shaft's second point to its first. When that
    // segment is too short, the reversed start tangent, 2 × (control - start), is used instead.
    if (shaft.size() >= 2) w = unit_or_none(shaft[0] - shaft[1]);
    const Point start_dir = w ? *w : unit_at_least((c - p.start) * 2.0f) * -1.0f;
    prim::Polygon start_tip = tip_polygon(p.start, shaft.front(), start_dir, k, p.color);
    prim::Polygon tip = end_tip(p, shaft, k);
    // Pieces come out in the order start tip, shaft, end tip.
    return {std::move(start_tip), polyline_path(shaft, p.thickness, p.color), std::move(tip)};
}

}  // namespace korvel::shapes
