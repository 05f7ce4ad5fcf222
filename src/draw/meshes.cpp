#include "draw/meshes.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "draw/convex_fan.hpp"
#include "draw/fill_edges.hpp"
#include "draw/fill_tessellator.hpp"
#include "draw/flat_path.hpp"
#include "draw/mesh_vertex.hpp"
#include "draw/stroke_tessellator.hpp"
#include "engine/circle_path.hpp"

namespace korvel {
namespace {

bool all_finite(std::initializer_list<float> values) {
    for (float v : values) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

// Reused by every path on this thread, so per-frame flattening does not allocate.
FlatPath& scratch_path() {
    thread_local FlatPath path;
    return path;
}

// No frame reaches further from the origin, in scene units: the shorter side spans -1..1 and an
// output is at most 4096 pixels long for one pixel across.
constexpr double kFrameReach = 4096.0;

// Past this, doubles no longer resolve a unit beside the coordinates: such discs are left to
// the flattening, which refuses coordinates that large.
constexpr double kExactReach = 1e15;

bool exactly_placed(float cx, float cy, float r) {
    return std::fabs(cx) < kExactReach && std::fabs(cy) < kExactReach && std::fabs(r) < kExactReach;
}

// A disc that holds every point any frame can show (with a margin beyond the flattening error)
// looks like the square around all frames, which costs four vertices however large the disc is:
// a stroke thousands of units thick would otherwise flatten into hundreds of thousands of points.
bool covers_every_frame(float cx, float cy, float r) {
    if (!exactly_placed(cx, cy, r)) return false;
    const double reach = kFrameReach + 1.0;
    return std::hypot(std::fabs(double{cx}) + reach, std::fabs(double{cy}) + reach) <= std::fabs(double{r});
}

// Nor can any frame show a disc that lies wholly beyond the reach of all frames.
bool misses_every_frame(float cx, float cy, float r) {
    if (!exactly_placed(cx, cy, r)) return false;
    const double dx = std::max(std::fabs(double{cx}) - kFrameReach, 0.0);
    const double dy = std::max(std::fabs(double{cy}) - kFrameReach, 0.0);
    return std::hypot(dx, dy) > std::fabs(double{r}) + 1.0;
}

void append_disc(Mesh& mesh, const Color& color, float cx, float cy, float r) {
    if (!all_finite({cx, cy, r}) || r == 0.0f || misses_every_frame(cx, cy, r)) return;
    if (covers_every_frame(cx, cy, r)) {
        constexpr float side = 2.0f * (kFrameReach + 1.0);
        const std::array<Point, 4> all_frames{{{-side, -side}, {side, -side}, {side, side}, {-side, side}}};
        append_fan(mesh, all_frames, color);
        return;
    }
    const std::array<PathCommand, 6> arcs = circle_path(cx, cy, r);
    FlatPath& path = scratch_path();
    if (!flatten_path(arcs, kCurveTolerance, path)) return;
    // A circle is convex; its last point repeats the first.
    const std::span<const Point> outline(path.points);
    append_fan(mesh, outline.first(outline.size() - 1), color);
}

Mesh even_odd_fill(const FlatPath& path, const Color& color, MeshForm fills, InterruptPoller* poller) {
    return fills == MeshForm::FillEdges ? fill_edges(path, color) : tessellate_fill(path, color, poller);
}

}  // namespace

Mesh disc_mesh(const Color& color, float cx, float cy, float r) {
    Mesh mesh;
    append_disc(mesh, color, cx, cy, r);
    return mesh;
}

Mesh rectangle_mesh(const Color& color, float cx, float cy, float width, float height) {
    if (!all_finite({cx, cy, width, height})) return {};
    const float hw = width / 2.0f, hh = height / 2.0f;
    const std::array<Point, 4> corners{{{cx - hw, cy - hh}, {cx + hw, cy - hh}, {cx + hw, cy + hh}, {cx - hw, cy + hh}}};
    Mesh mesh;
    append_fan(mesh, corners, color);
    return mesh;
}

Mesh line_mesh(const Color& color, float x1, float y1, float x2, float y2, float thickness) {
    if (!all_finite({x1, y1, x2, y2, thickness})) return {};
    const float half = 0.5f * thickness;
    const float dx = x2 - x1, dy = y2 - y1;
    const float len = std::sqrt(dx * dx + dy * dy);
    float nx = 0.0f, ny = half;
    if (len > 1e-6f) {
        nx = -dy / len * half;
        ny = dx / len * half;
    }
    const std::array<Point, 4> body{{{x1 + nx, y1 + ny}, {x2 + nx, y2 + ny}, {x2 - nx, y2 - ny}, {x1 - nx, y1 - ny}}};
    Mesh mesh;
    // Room for the caps of a thin line, which flatten to a few points each.
    mesh.vertices.reserve(32);
    mesh.indices.reserve(96);
    append_fan(mesh, body, color);
    append_disc(mesh, color, x1, y1, half);
    append_disc(mesh, color, x2, y2, half);
    return mesh;
}

Mesh polygon_mesh(std::span<const Point> points, const Color& color, MeshForm fills, InterruptPoller* poller) {
    FlatPath& path = scratch_path();
    if (points.size() < 3 || !closed_polygon_path(points, path)) return {};
    if (!is_convex(points)) return even_odd_fill(path, color, fills, poller);
    Mesh mesh;
    append_fan(mesh, points, color);
    return mesh;
}

Mesh fill_path_mesh(std::span<const PathCommand> commands, const Color& color, MeshForm fills,
                    InterruptPoller* poller) {
    FlatPath& path = scratch_path();
    if (commands.empty() || !flatten_path(commands, kCurveTolerance, path)) return {};
    return even_odd_fill(path, color, fills, poller);
}

Mesh stroke_path_mesh(std::span<const PathCommand> commands, const Color& color, float width) {
    FlatPath& path = scratch_path();
    if (commands.empty() || !flatten_path(commands, kCurveTolerance, path)) return {};
    return tessellate_stroke(path, color, width);
}

}  // namespace korvel
