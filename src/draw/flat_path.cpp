/*
 * Turns path commands into a FlatPath, one shared point list with contours that mark spans of it.
 * Each MoveTo opens a contour, line ends are copied in, and quadratic and cubic curves are sampled
 * at uniform steps in t. The step count comes from the control points' second differences, so the
 * chord error stays within tolerance. A contour's span is fixed when the next MoveTo, a Close or
 * the end of the commands ends it. closed_polygon_path builds the same structure from a plain
 * point list.
 */
#include "draw/flat_path.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace korvel {
namespace {

// Bounds the work for absurd coordinates: a curve needing more segments is far larger
// than any frame, where the flattening error cannot be seen.
constexpr double kMaxCurveSegments = 16384.0;

bool all_finite(std::initializer_list<Point> points) {
    return std::ranges::all_of(points, [](Point p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

// Length of a - 2b + c. The second derivative of a quadratic with controls a, b, c is twice this,
// and it is constant in t.
double second_difference(Point a, Point b, Point c) {
    return std::hypot(double(a.x) - 2.0 * b.x + c.x, double(a.y) - 2.0 * b.y + c.y);
}

// Uniform steps in t keep the chord error below tolerance when the second derivative is
// bounded by `curvature_bound`: the error of a step h is at most h^2 / 8 times that bound.
int segment_count(double curvature_bound, float tolerance) {
    // With a bound of 8 and tolerance 0.001, sqrt(8 / 0.008) is about 31.6, giving 32 segments. A
    // straight curve has bound 0, giving n = 0, which is clamped up to one segment.
    const double n = std::ceil(std::sqrt(curvature_bound / (8.0 * tolerance)));
    return int(std::clamp(n, 1.0, kMaxCurveSegments));
}

void append_quad(Point p0, Point p1, Point p2, float tolerance, std::vector<Point>& out) {
    const int n = segment_count(2.0 * second_difference(p0, p1, p2), tolerance);
    // Only interior samples are appended, since the start point is already the contour's last
    // point. The end point is pushed exactly, so the curve ends on p2 rather than on a rounded
    // evaluation.
    for (int i = 1; i < n; ++i) {
        const double t = double(i) / n, s = 1.0 - t;
        const double a = s * s, b = 2.0 * s * t, c = t * t;
        out.push_back({float(a * p0.x + b * p1.x + c * p2.x), float(a * p0.y + b * p1.y + c * p2.y)});
    }
    out.push_back(p2);
}

void append_cubic(Point p0, Point p1, Point p2, Point p3, float tolerance, std::vector<Point>& out) {
    // A cubic's second derivative is 6 times a blend in t of its two second differences, so 6
    // times their larger value bounds it.
    const double bound = 6.0 * std::max(second_difference(p0, p1, p2), second_difference(p1, p2, p3));
    const int n = segment_count(bound, tolerance);
    for (int i = 1; i < n; ++i) {
        const double t = double(i) / n, s = 1.0 - t;
        const double a = s * s * s, b = 3.0 * s * s * t, c = 3.0 * s * t * t, d = t * t * t;
        out.push_back({float(a * p0.x + b * p1.x + c * p2.x + d * p3.x),
                       float(a * p0.y + b * p1.y + c * p2.y + d * p3.y)});
    }
    out.push_back(p3);
}

}  // namespace

bool flatten_path(std::span<const PathCommand> commands, float tolerance, FlatPath& out) {
    out.clear();
    bool open = false;
    // The contour's count is every point appended since its first point.
    auto end_subpath = [&](bool closed) {
        Contour& c = out.contours.back();
        c.count = out.points.size() - c.first;
        c.closed = closed;
        open = false;
    };
    for (const PathCommand& cmd : commands) {
        // All six values are read whatever the tag, but only those the tag uses are checked and
        // stored.
        const Point a{cmd.v[0], cmd.v[1]}, b{cmd.v[2], cmd.v[3]}, c{cmd.v[4], cmd.v[5]};
        switch (static_cast<PathTag>(cmd.tag)) {
            case PathTag::MoveTo:
                // A MoveTo while a contour is open ends that contour as open.
                if (open) end_subpath(false);
                if (!all_finite({a})) return false;
                out.contours.push_back({out.points.size(), 0, false});
                out.points.push_back(a);
                open = true;
                break;
            case PathTag::QuadTo:
                // With no open contour, after a Close or before any MoveTo, the command is
                // dropped.
                if (!open) break;
                if (!all_finite({a, b})) return false;
                append_quad(out.points.back(), a, b, tolerance, out.points);
                break;
            case PathTag::CubicTo:
                if (!open) break;
                if (!all_finite({a, b, c})) return false;
                append_cubic(out.points.back(), a, b, c, tolerance, out.points);
                break;
            case PathTag::Close:
                if (open) end_subpath(true);
                break;
            default:  // LineTo, and any unknown tag
                if (!open) break;
                if (!all_finite({a})) return false;
                out.points.push_back(a);
                break;
        }
    }
    // A final contour without a Close stays open.
    if (open) end_subpath(false);
    return true;
}

bool closed_polygon_path(std::span<const Point> points, FlatPath& out) {
    out.clear();
    for (Point p : points) {
        if (!all_finite({p})) return false;
    }
    out.points.assign(points.begin(), points.end());
    // An empty point list still gives one closed contour, with count 0.
    out.contours.push_back({0, points.size(), true});
    return true;
}

}  // namespace korvel
