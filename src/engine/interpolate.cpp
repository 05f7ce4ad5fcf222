/*
 * Builds the in-between primitive of two shape records for a progress p. interpolate dispatches on
 * the variant: records of different kinds switch whole at p = 0.5, and same-kind records go to an
 * overloaded mix that blends each float field with lerp and picks the fields that cannot blend
 * through switch_at_half. Polygons are padded to a shared vertex count, and paths blend only when
 * their command tags line up; otherwise they switch at the midpoint.
 */
#include "engine/interpolate.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace korvel {

namespace {

float lerp(float a, float b, float p) { return a + (b - a) * p; }

Color lerp(const Color& a, const Color& b, float p) {
    return {lerp(a.r, b.r, p), lerp(a.g, b.g, p), lerp(a.b, b.b, p), lerp(a.a, b.a, p)};
}

Point lerp(const Point& a, const Point& b, float p) { return {lerp(a.x, b.x, p), lerp(a.y, b.y, p)}; }

template <class T>
const T& switch_at_half(const T& a, const T& b, float p) {
    // Strictly below 0.5 gives a, so p = 0.5 itself already gives b.
    return p < 0.5f ? a : b;
}

// Float to u32 as a saturating cast: negative (and NaN) to 0, too large to the maximum, else truncated.
std::uint32_t saturate_to_u32(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 4294967296.0f) return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(v);
}

std::uint32_t lerp_count(std::uint32_t a, std::uint32_t b, float p) {
    // Counts blend in float and are cut back to u32. For example, 100 to 200 at p = 0.25 gives
    // 125, and at p = -2 the blend is -100, which saturates to 0.
    return saturate_to_u32(lerp(static_cast<float>(a), static_cast<float>(b), p));
}

prim::Circle mix(const prim::Circle& a, const prim::Circle& b, float p) {
    return {lerp(a.x, b.x, p), lerp(a.y, b.y, p), lerp(a.radius, b.radius, p), lerp(a.color, b.color, p)};
}

prim::Rectangle mix(const prim::Rectangle& a, const prim::Rectangle& b, float p) {
    return {lerp(a.cx, b.cx, p), lerp(a.cy, b.cy, p), lerp(a.width, b.width, p), lerp(a.height, b.height, p),
            lerp(a.color, b.color, p)};
}

prim::Line mix(const prim::Line& a, const prim::Line& b, float p) {
    return {lerp(a.x1, b.x1, p), lerp(a.y1, b.y1, p), lerp(a.x2, b.x2, p), lerp(a.y2, b.y2, p),
            lerp(a.thickness, b.thickness, p), lerp(a.color, b.color, p)};
}

// Mandelbrot and Julia differ only in the names of their two position fields.
template <class Fractal>
Fractal mix_fractal(const Fractal& a, const Fractal& b, float p, float Fractal::*first, float Fractal::*second) {
    // Fields not named below keep a's value for every p.
    Fractal out = a;
    out.*first = lerp(a.*first, b.*first, p);
    out.*second = lerp(a.*second, b.*second, p);
    out.zoom = lerp(a.zoom, b.zoom, p);
    out.max_iter = lerp_count(a.max_iter, b.max_iter, p);
    out.color_a = lerp(a.color_a, b.color_a, p);
    out.color_b = lerp(a.color_b, b.color_b, p);
    out.alpha = lerp(a.alpha, b.alpha, p);
    return out;
}

prim::Mandelbrot mix(const prim::Mandelbrot& a, const prim::Mandelbrot& b, float p) {
    return mix_fractal(a, b, p, &prim::Mandelbrot::cx, &prim::Mandelbrot::cy);
}

prim::Julia mix(const prim::Julia& a, const prim::Julia& b, float p) {
    return mix_fractal(a, b, p, &prim::Julia::c_re, &prim::Julia::c_im);
}

prim::SphereSurface mix(const prim::SphereSurface& a, const prim::SphereSurface& b, float p) {
    // Step counts cannot blend, so both come from one side: a below p = 0.5, b from there on.
    const prim::SphereSurface& steps = switch_at_half(a, b, p);
    return {lerp(a.radius, b.radius, p), lerp(a.color, b.color, p), steps.u_steps, steps.v_steps,
            lerp(a.thickness, b.thickness, p)};
}

prim::TorusSurface mix(const prim::TorusSurface& a, const prim::TorusSurface& b, float p) {
    const prim::TorusSurface& segments = switch_at_half(a, b, p);
    return {lerp(a.major_radius, b.major_radius, p), lerp(a.minor_radius, b.minor_radius, p),
            lerp(a.color, b.color, p), segments.major_segments, segments.minor_segments,
            lerp(a.thickness, b.thickness, p)};
}

prim::Text mix(const prim::Text& a, const prim::Text& b, float p) {
    // Different strings switch the whole record, positions included; equal strings blend position,
    // size and colour, and only the origin switches.
    if (a.content != b.content) return switch_at_half(a, b, p);
    return {lerp(a.cx, b.cx, p), lerp(a.cy, b.cy, p), lerp(a.size, b.size, p), lerp(a.color, b.color, p), a.content,
            switch_at_half(a, b, p).origin};
}

// Vertex i of a list padded by repeating its last vertex.
Point padded_vertex(const std::vector<Point>& points, std::size_t i) {
    if (i < points.size()) return points[i];
    return points.empty() ? Point{} : points.back();
}

prim::Polygon mix(const prim::Polygon& a, const prim::Polygon& b, float p) {
    // There are at least three vertices, and the shorter list repeats its last vertex. For
    // example, a with 3 points and b with 5 gives 5 points, where a's vertices 3 and 4 both equal
    // a's last point; an empty list contributes origin points.
    const std::size_t count = std::max({a.points.size(), b.points.size(), std::size_t{3}});
    std::vector<Point> points(count);
    for (std::size_t i = 0; i < count; ++i) points[i] = lerp(padded_vertex(a.points, i), padded_vertex(b.points, i), p);
    return {std::move(points), lerp(a.color, b.color, p)};
}

bool same_structure(const std::vector<PathCommand>& a, const std::vector<PathCommand>& b) {
    // ranges::equal also compares lengths, so equal structure means the same count and the same
    // tag at each index, which lets mix_commands index b by a's positions.
    return std::ranges::equal(a, b, [](const PathCommand& x, const PathCommand& y) { return x.tag == y.tag; });
}

std::vector<PathCommand> mix_commands(const std::vector<PathCommand>& a, const std::vector<PathCommand>& b, float p) {
    // Starts from a's commands so each tag is kept; only the 2 × point-count coordinates a tag
    // uses are blended, and the rest of v stays a's.
    std::vector<PathCommand> out = a;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t values = 2 * command_point_count(out[i].tag);
        for (std::size_t k = 0; k < values; ++k) out[i].v[k] = lerp(a[i].v[k], b[i].v[k], p);
    }
    return out;
}

// Outline and StrokedPath: blend point by point when both paths have the same command tags,
// otherwise switch commands and colour at the midpoint.
template <class Path>
Path mix_path(const Path& a, const Path& b, float p) {
    // Other fields of the path keep a's values; only commands and colour are chosen here.
    Path out = a;
    if (same_structure(a.commands, b.commands)) {
        out.commands = mix_commands(a.commands, b.commands, p);
        out.color = lerp(a.color, b.color, p);
    } else {
        const Path& chosen = switch_at_half(a, b, p);
        out.commands = chosen.commands;
        out.color = chosen.color;
    }
    return out;
}

prim::Outline mix(const prim::Outline& a, const prim::Outline& b, float p) { return mix_path(a, b, p); }

prim::StrokedPath mix(const prim::StrokedPath& a, const prim::StrokedPath& b, float p) {
    // Thickness blends even when the commands switch.
    prim::StrokedPath out = mix_path(a, b, p);
    out.thickness = lerp(a.thickness, b.thickness, p);
    return out;
}

}  // namespace

Primitive interpolate(const ShapeRecord& a, const ShapeRecord& b, float p) {
    // index() compares the variant's alternative, so kinds that differ switch whole at p = 0.5.
    if (a.primitive.index() != b.primitive.index()) return switch_at_half(a, b, p).primitive;
    return std::visit(
        [&](const auto& from) -> Primitive {
            using Kind = std::decay_t<decltype(from)>;
            // The indices are equal, so std::get of b's alternative with the same Kind cannot
            // fail.
            return mix(from, std::get<Kind>(b.primitive), p);
        },
        a.primitive);
}

}  // namespace korvel
