#include "draw/stroke_tessellator.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <span>
#include <vector>

#include "draw/mesh_vertex.hpp"

namespace korvel {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kMinArcStep = 2.0 * kPi / 4096.0;

struct Vec {
    double x, y;
    friend Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec operator*(Vec a, double s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec a, Vec b) = default;
};

double cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
Vec rotated(Vec v, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

struct Segment {
    Vec dir;  // unit
    double length;

    static Segment between(Vec a, Vec b) {
        const Vec d = b - a;
        const double length = std::hypot(d.x, d.y);
        return {d * (1.0 / length), length};
    }
    Vec left_normal(double half) const { return Vec{-dir.y, dir.x} * half; }
};

// Where a segment's quad meets the cap or join at one of its ends.
struct Ends {
    std::uint32_t left, right;
};
struct Join {
    Ends in, out;
};

class StrokeBuilder {
public:
    StrokeBuilder(Mesh& mesh, const Color& color, double half, float tolerance)
        : mesh_(mesh), color_(color), half_(half), max_arc_step_(max_arc_step(half, tolerance)) {}

    void contour(std::span<const Vec> points, bool closed) {
        const std::size_t n = points.size(), segments = closed ? n : n - 1;
        auto segment = [&](std::size_t i) { return Segment::between(points[i], points[(i + 1) % n]); };
        Ends start{}, closing{};
        if (closed) {
            const Join first = join(points[0], segment(n - 1), segment(0));
            start = first.out;
            closing = first.in;
        } else {
            start = start_cap(points[0], segment(0));
        }
        for (std::size_t i = 0; i < segments; ++i) {
            Ends end{}, next_start{};
            if (i + 1 < segments) {
                const Join j = join(points[i + 1], segment(i), segment(i + 1));
                end = j.in;
                next_start = j.out;
            } else {
                end = closed ? closing : end_cap(points[n - 1], segment(i));
            }
            triangle(start.left, end.left, end.right);
            triangle(start.left, end.right, start.right);
            start = next_start;
        }
    }

    void round_dot(Vec center) {
        const Vec radius{half_, 0.0};
        const std::uint32_t first = add(center + radius);
        arc(add(center), center, first, radius, 2.0 * kPi, first);
    }

private:
    // The largest arc step whose chord stays within tolerance of the circle: 2 acos(1 - t/r),
    // written so that it does not round to zero for huge radii. The floor bounds the work for
    // strokes far wider than any frame.
    static double max_arc_step(double half, float tolerance) {
        if (half <= tolerance) return kPi / 2.0;
        const double step = 4.0 * std::asin(std::sqrt(tolerance / (2.0 * half)));
        return std::clamp(step, kMinArcStep, kPi / 2.0);
    }

    std::uint32_t add(Vec p) {
        mesh_.vertices.push_back(mesh_vertex({float(p.x), float(p.y)}, color_));
        return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
    }
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { mesh_.indices.insert(mesh_.indices.end(), {a, b, c}); }

    // A fan from `center` over the arc around `pivot` that starts at vertex `from` (offset
    // `radius` from the pivot), turns by `sweep` and ends at vertex `to`.
    void arc(std::uint32_t center, Vec pivot, std::uint32_t from, Vec radius, double sweep, std::uint32_t to) {
        if (sweep == 0.0) return;
        const int steps = std::max(1, int(std::ceil(std::abs(sweep) / max_arc_step_)));
        std::uint32_t previous = from;
        for (int k = 1; k < steps; ++k) {
            const std::uint32_t current = add(pivot + rotated(radius, sweep * k / steps));
            triangle(center, previous, current);
            previous = current;
        }
        triangle(center, previous, to);
    }

    // A half disc behind the first point.
    Ends start_cap(Vec p, const Segment& s) {
        const Vec n = s.left_normal(half_);
        const Ends ends{add(p + n), add(p - n)};
        arc(add(p), p, ends.left, n, kPi, ends.right);
        return ends;
    }

    // A half disc beyond the last point.
    Ends end_cap(Vec p, const Segment& s) {
        const Vec n = s.left_normal(half_);
        const Ends ends{add(p + n), add(p - n)};
        arc(add(p), p, ends.right, n * -1.0, kPi, ends.left);
        return ends;
    }

    // A round join at p. On the inner side both quads end at the intersection of their
    // offset edges, so they do not overlap, unless that point lies further back than half of
    // either segment; then both end square at p and overlap there.
    Join join(Vec p, const Segment& in, const Segment& out) {
        const Vec n_in = in.left_normal(half_), n_out = out.left_normal(half_);
        const double cosine = dot(in.dir, out.dir);
        const double turn = std::atan2(cross(in.dir, out.dir), cosine);
        const double inner_side = turn >= 0.0 ? 1.0 : -1.0;  // a left turn has its inner side on the left

        const Vec outer_in = n_in * -inner_side;
        const std::uint32_t outer_in_index = add(p + outer_in), outer_out_index = add(p - n_out * inner_side);
        std::uint32_t center, inner_in, inner_out;
        const double back_off = half_ * std::tan(std::abs(turn) / 2.0);
        if (back_off <= 0.5 * std::min(in.length, out.length)) {
            center = inner_in = inner_out = add(p + (n_in + n_out) * (inner_side / (1.0 + cosine)));
        } else {
            center = add(p);
            inner_in = add(p + n_in * inner_side);
            inner_out = add(p + n_out * inner_side);
        }
        arc(center, p, outer_in_index, outer_in, turn, outer_out_index);
        if (inner_side > 0.0) return {{inner_in, outer_in_index}, {inner_out, outer_out_index}};
        return {{outer_in_index, inner_in}, {outer_out_index, inner_out}};
    }

    Mesh& mesh_;
    const Color& color_;
    double half_;
    double max_arc_step_;
};

bool all_finite(const Mesh& mesh) {
    return std::ranges::all_of(mesh.vertices, [](const MeshVertex& v) { return std::isfinite(v.x) && std::isfinite(v.y); });
}

}  // namespace

Mesh tessellate_stroke(const FlatPath& path, const Color& color, float width) {
    if (!std::isfinite(width) || !(width > 0.0f)) return {};
    Mesh mesh;
    mesh.vertices.reserve(4 * path.points.size() + 64);
    mesh.indices.reserve(9 * path.points.size() + 96);
    StrokeBuilder builder(mesh, color, 0.5 * double(width), kCurveTolerance);

    std::vector<Vec> points;
    points.reserve(path.points.size());
    for (const Contour& contour : path.contours) {
        points.clear();
        for (Point p : path.contour_points(contour)) {
            const Vec v{p.x, p.y};
            if (points.empty() || points.back() != v) points.push_back(v);
        }
        if (contour.closed && points.size() > 1 && points.front() == points.back()) points.pop_back();
        if (points.size() > 1) {
            builder.contour(points, contour.closed);
        } else if (contour.count > 1) {
            builder.round_dot(points.front());  // segments of zero length: only the caps remain
        }
    }
    if (mesh.vertices.size() > std::numeric_limits<std::uint32_t>::max() - 1 || !all_finite(mesh)) return {};
    return mesh;
}

}  // namespace korvel
