/*
 * Decides whether a closed outline is convex and, if it is, fills it as a triangle fan appended to
 * a mesh. is_convex walks the edges in order, skips zero-length ones, requires every turn to have
 * the same sign and sums the signed turning angles. append_fan appends the points, then one
 * triangle for each consecutive pair after the first point, with indices offset by the mesh's
 * existing vertex count.
 */
#include "draw/convex_fan.hpp"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "draw/mesh_vertex.hpp"

namespace korvel {
namespace {

struct Edge {
    double x, y;
    bool empty() const { return x == 0.0 && y == 0.0; }
};

Edge edge_from(std::span<const Point> points, std::size_t i) {
    const Point a = points[i], b = points[(i + 1) % points.size()];
    return {double(b.x) - a.x, double(b.y) - a.y};
}

}  // namespace

bool is_convex(std::span<const Point> points) {
    const std::size_t n = points.size();
    Edge previous{0.0, 0.0};
    // Starts from the last non-empty edge so that edge 0 is compared across the wrap-around; with
    // no non-empty edge (no points, or all equal) the outline is rejected.
    for (std::size_t i = n; i-- > 0 && previous.empty();) previous = edge_from(points, i);
    if (previous.empty()) return false;

    int orientation = 0;
    double turning = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const Edge e = edge_from(points, i);
        if (e.empty()) continue;
        const double cross = previous.x * e.y - previous.y * e.x;
        const double dot = previous.x * e.x + previous.y * e.y;
        // A zero cross product with a non-positive dot product means the edge runs straight back
        // along the previous one, which is a reversal and not a straight continuation.
        if (cross == 0.0 && dot <= 0.0) return false;
        const int side = (cross > 0.0) - (cross < 0.0);
        if (side != 0) {
            if (orientation == 0) orientation = side;
            if (side != orientation) return false;
        }
        turning += std::atan2(cross, dot);
        previous = e;
    }
    // One way only, so the total turning is a whole number of turns; a star winds twice or more.
    return orientation != 0 && std::abs(turning) < 3.0 * std::numbers::pi;
}

void append_fan(Mesh& mesh, std::span<const Point> points, const Color& color) {
    if (points.size() < 3) return;
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (Point p : points) mesh.vertices.push_back(mesh_vertex(p, color));
    // Four points give the triangles (0,1,2) and (0,2,3): n points always give n - 2 triangles.
    for (std::uint32_t i = 1; i + 1 < points.size(); ++i) {
        mesh.indices.insert(mesh.indices.end(), {base, base + i, base + i + 1});
    }
}

}  // namespace korvel
