/*
 * Turns a mesh into signed, clipped pixel-space edges for area coverage. For triangles,
 * `collect_triangle_edges` turns each triangle counter-clockwise and records each side under an
 * undirected key with its direction. After sorting, `outline_mesh` sums the directions of equal
 * keys and keeps nonzero sums as edge weights. Edge-list fills skip this step: each index pair
 * goes in with weight 1 under the even-odd rule. Every kept edge passes through `clip_edge`, which
 * appends the pieces inside the frame and widens the row bounds that become the outline's top and
 * bottom.
 */
#include "render/cpu/mesh_outline.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace korvel::cpu {
namespace {

// The rows an outline's edges cross.
struct RowBounds {
    // Starts empty: the first added y sets both bounds.
    double top = INFINITY, bottom = -INFINITY;

    void add(double y) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
};

// The part of the edge (x0, y0) -> (x1, y1) inside the frame's rows, cut where it crosses the
// left and right borders, with what lies beyond them moved onto them: area left of the frame
// still counts for every pixel to its right, area right of it for none.
void clip_edge(double x0, double y0, double x1, double y1, float weight, const PixelMapping& mapping,
               std::vector<PixelEdge>& edges, RowBounds& bounds) {
    // Edges with non-finite ends, or horizontal ones, cover no area and are dropped.
    if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1)) || y0 == y1) return;
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        // Edges are stored running downwards; flipping the weight keeps their signed contribution
        // unchanged.
        weight = -weight;
    }
    const double width = mapping.width, height = mapping.height;
    // The edge lies wholly above or below the frame.
    if (y1 <= 0.0 || y0 >= height) return;
    const auto x_at = [&](double t) { return x0 + (x1 - x0) * t; };
    const auto y_at = [&](double t) { return y0 + (y1 - y0) * t; };
    // Parameters where the edge enters and leaves rows [0, height]. Example: y0 = -10, y1 = 10 and
    // height 100 give start 0.5 and end 1.
    const double start = std::max(0.0, -y0 / (y1 - y0)), end = std::min(1.0, (height - y0) / (y1 - y0));
    std::array<double, 4> cuts{start, end, end, end};
    std::size_t count = 1;
    for (const double border : {0.0, width}) {
        // A vertical edge gives an infinite or NaN t, which fails the test below, so it is never
        // cut.
        const double t = (border - x0) / (x1 - x0);
        if (t > start && t < end) cuts[count++] = t;
    }
    // With both borders crossed, an edge running right to left meets width first, so the two cuts
    // are put back in order.
    if (count == 3 && cuts[1] > cuts[2]) std::swap(cuts[1], cuts[2]);
    cuts[count++] = end;
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const double ya = y_at(cuts[i]), yb = y_at(cuts[i + 1]);
        // Pieces with no height add no area.
        if (!(ya < yb)) continue;
        // Clamping moves the parts beyond a border onto that border.
        const double xa = std::clamp(x_at(cuts[i]), 0.0, width), xb = std::clamp(x_at(cuts[i + 1]), 0.0, width);
        edges.push_back({static_cast<float>(xa), static_cast<float>(ya), static_cast<float>(xb),
                         static_cast<float>(yb), weight});
        bounds.add(ya);
        bounds.add(yb);
    }
}

// The edges of the triangles' union, each once with its net direction.
void collect_triangle_edges(const Mesh& mesh, OutlineScratch& scratch) {
    const std::vector<MeshVertex>& vertices = mesh.vertices;
    scratch.directed.clear();
    const std::size_t vertex_count = vertices.size();
    // Indices are read three at a time; a trailing one or two are ignored.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        std::array<std::uint32_t, 3> corner{mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]};
        // Triangles naming a missing vertex are skipped.
        if (corner[0] >= vertex_count || corner[1] >= vertex_count || corner[2] >= vertex_count) continue;
        const MeshVertex &a = vertices[corner[0]], &b = vertices[corner[1]], &c = vertices[corner[2]];
        // Twice the signed area: its sign gives the winding order.
        const double area = (double{b.x} - a.x) * (double{c.y} - a.y) - (double{c.x} - a.x) * (double{b.y} - a.y);
        // Degenerate or NaN triangles add no coverage.
        if (area == 0.0 || std::isnan(area)) continue;
        if (area < 0.0) std::swap(corner[1], corner[2]);  // counter-clockwise from here on
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t from = corner[k], to = corner[(k + 1) % 3];
            const bool ascending = from < to;
            const std::uint64_t low = ascending ? from : to, high = ascending ? to : from;
            // Example: side 7 -> 3 gets key 3 << 32 | 7 with direction -1, so both directions of a
            // side share one key.
            scratch.directed.push_back({low << 32 | high, ascending ? 1 : -1});
        }
    }
    // Sorting puts equal keys next to each other for the summing loop in outline_mesh.
    std::sort(scratch.directed.begin(), scratch.directed.end(),
              [](const auto& p, const auto& q) { return p.key < q.key; });
}

}  // namespace

std::optional<MeshOutline> outline_mesh(const Mesh& mesh, const PixelMapping& mapping, std::vector<PixelEdge>& edges,
                                        OutlineScratch& scratch) {
    const std::vector<MeshVertex>& vertices = mesh.vertices;
    if (vertices.empty()) return std::nullopt;
    MeshOutline outline;
    outline.color = {vertices[0].r, vertices[0].g, vertices[0].b, vertices[0].a};
    // This mesh's edges start here in the vector shared across meshes.
    outline.first_edge = static_cast<std::uint32_t>(edges.size());
    RowBounds bounds;
    const auto add_edge = [&](std::uint32_t from_index, std::uint32_t to_index, float weight) {
        const MeshVertex& from = vertices[from_index];
        const MeshVertex& to = vertices[to_index];
        clip_edge(mapping.x(from.x), mapping.y(from.y), mapping.x(to.x), mapping.y(to.y), weight, mapping, edges,
                  bounds);
    };
    if (mesh.form == MeshForm::FillEdges) {
        outline.even_odd = true;
        for (std::size_t i = 0; i + 1 < mesh.indices.size(); i += 2) {
            // Pairs naming a missing vertex are skipped.
            if (mesh.indices[i] < vertices.size() && mesh.indices[i + 1] < vertices.size()) {
                add_edge(mesh.indices[i], mesh.indices[i + 1], 1.0f);
            }
        }
    } else {
        collect_triangle_edges(mesh, scratch);
        for (std::size_t i = 0; i < scratch.directed.size();) {
            const std::uint64_t key = scratch.directed[i].key;
            std::int32_t net = 0;
            // Example: a side shared by two neighbours gives +1 and -1, net 0; the same triangle
            // given twice gives net 2.
            for (; i < scratch.directed.size() && scratch.directed[i].key == key; ++i) net += scratch.directed[i].direction;
            if (net == 0) continue;  // shared by triangles on both sides: inside the mask
            // The key runs from the lower index to the higher; the net sign carries the direction
            // as the weight.
            add_edge(static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key & 0xffffffffu),
                     static_cast<float>(net));
        }
    }
    outline.edge_count = static_cast<std::uint32_t>(edges.size()) - outline.first_edge;
    // No piece lies inside the frame.
    if (outline.edge_count == 0) return std::nullopt;
    // Floor and ceil widen the bounds to whole rows covering every edge.
    outline.top = static_cast<int>(std::floor(bounds.top));
    outline.bottom = static_cast<int>(std::ceil(bounds.bottom));
    return outline;
}

}  // namespace korvel::cpu
