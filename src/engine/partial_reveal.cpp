#include "engine/partial_reveal.hpp"

#include <cmath>
#include <vector>

#include "engine/opacity.hpp"

namespace korvel {

namespace {

constexpr int kCurveSteps = 32;

Point quad_point(Point p0, Point c, Point p1, float s) {
    const float m = 1.0f - s;
    const float w0 = m * m, w1 = 2.0f * m * s, w2 = s * s;
    return {w0 * p0.x + w1 * c.x + w2 * p1.x, w0 * p0.y + w1 * c.y + w2 * p1.y};
}

Point cubic_point(Point p0, Point c0, Point c1, Point p1, float s) {
    const float m = 1.0f - s;
    const float w0 = m * m * m, w1 = 3.0f * m * m * s, w2 = 3.0f * m * s * s, w3 = s * s * s;
    return {w0 * p0.x + w1 * c0.x + w2 * c1.x + w3 * p1.x, w0 * p0.y + w1 * c0.y + w2 * c1.y + w3 * p1.y};
}

// Adds the curve's points at parameters k / kCurveSteps, k = 1 .. kCurveSteps.
template <class Add, class CurveAt>
void append_curve(Add add, CurveAt at) {
    for (int k = 1; k <= kCurveSteps; ++k) add(at(static_cast<float>(k) / kCurveSteps));
}

// A point of the flattened path; `starts_subpath` marks the points of MoveTo commands.
struct PathPoint {
    Point at;
    bool starts_subpath;
};

// The commands as points in order: Close adds nothing, curves contribute kCurveSteps points
// each. Unknown tags read as LineTo.
std::vector<PathPoint> flatten(const std::vector<PathCommand>& commands) {
    std::vector<PathPoint> points;
    // A curve starts at the last point; with none yet it starts at the origin, which joins the list.
    const auto curve_start = [&points] {
        if (points.empty()) points.push_back({{}, false});
        return points.back().at;
    };
    const auto add = [&points](Point p) { points.push_back({p, false}); };
    for (const PathCommand& c : commands) {
        switch (static_cast<PathTag>(c.tag)) {
            case PathTag::MoveTo: points.push_back({{c.v[0], c.v[1]}, true}); break;
            case PathTag::QuadTo: {
                const Point start = curve_start();
                append_curve(add, [&](float s) { return quad_point(start, {c.v[0], c.v[1]}, {c.v[2], c.v[3]}, s); });
                break;
            }
            case PathTag::CubicTo: {
                const Point start = curve_start();
                append_curve(add, [&](float s) {
                    return cubic_point(start, {c.v[0], c.v[1]}, {c.v[2], c.v[3]}, {c.v[4], c.v[5]}, s);
                });
                break;
            }
            case PathTag::Close: break;
            default:
                if (points.empty()) add({c.v[0], c.v[1]});
                add({c.v[0], c.v[1]});
        }
    }
    return points;
}

float distance(Point a, Point b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

// The path from its first point up to length t × (its whole length), subpaths kept apart: the
// step to a subpath's first point is no segment and adds no length.
std::vector<PathPoint> truncate(const std::vector<PathPoint>& points, float t) {
    std::vector<PathPoint> kept{points.front()};
    if (t <= 0.0f) return kept;
    float total = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (!points[i].starts_subpath) total += distance(points[i - 1].at, points[i].at);
    }
    if (!(total > 0.0f)) return kept;
    const float target = t * total;
    float walked = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (points[i].starts_subpath) {
            kept.push_back(points[i]);
            continue;
        }
        const Point a = points[i - 1].at, b = points[i].at;
        const float length = distance(a, b);
        if (walked + length >= target) {
            const float f = length > 0.0f ? (target - walked) / length : 0.0f;
            kept.push_back({{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f}, false});
            break;
        }
        kept.push_back(points[i]);
        walked += length;
    }
    return kept;
}

std::vector<PathCommand> revealed_commands(const std::vector<PathCommand>& commands, float t) {
    const std::vector<PathPoint> points = flatten(commands);
    if (points.empty()) return {};
    std::vector<PathCommand> out;
    const std::vector<PathPoint> kept = truncate(points, t);
    out.reserve(kept.size());
    out.push_back(PathCommand::move_to(kept.front().at.x, kept.front().at.y));
    for (std::size_t i = 1; i < kept.size(); ++i) {
        const Point p = kept[i].at;
        out.push_back(kept[i].starts_subpath ? PathCommand::move_to(p.x, p.y) : PathCommand::line_to(p.x, p.y));
    }
    return out;
}

template <class Path>
void reveal_path(Path& path, float t) {
    if (t < 1.0f) path.commands = revealed_commands(path.commands, t);
}

}  // namespace

ShapeRecord partial_reveal(const ShapeRecord& record, float t) {
    ShapeRecord out = record;
    if (auto* line = std::get_if<prim::Line>(&out.primitive)) {
        line->x2 = line->x1 + t * (line->x2 - line->x1);
        line->y2 = line->y1 + t * (line->y2 - line->y1);
        // Coinciding end points draw a dot; a line not yet started must draw nothing.
        if (t <= 0.0f) line->color.a = 0.0f;
    } else if (auto* outline = std::get_if<prim::Outline>(&out.primitive)) {
        reveal_path(*outline, t);
    } else if (auto* stroked = std::get_if<prim::StrokedPath>(&out.primitive)) {
        reveal_path(*stroked, t);
    } else {
        scale_opacity(out.primitive, t);
    }
    return out;
}

}  // namespace korvel
