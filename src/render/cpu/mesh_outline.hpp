#pragma once
// A mesh as the edges of its coverage mask: every triangle turned the same way round, the
// edges that two triangles share in opposite directions cancelled, the rest mapped to output
// pixels and clipped to the frame. Summed, the remaining edges give each pixel the number of
// triangles covering it, fractional at the outline. A fill given as its edges is taken as it
// is; its sums are winding numbers, which the even-odd rule folds into coverage.
#include <cstdint>
#include <optional>
#include <vector>

#include "draw/draw_item.hpp"
#include "render/cpu/area_coverage.hpp"
#include "render/cpu/pixel_mapping.hpp"

namespace korvel::cpu {

struct MeshOutline {
    Color color;  // a mesh carries one colour: its first vertex's
    bool even_odd = false;  // the sums are winding numbers of an even-odd fill
    std::uint32_t first_edge = 0, edge_count = 0;
    int top = 0, bottom = 0;  // rows [top, bottom) that the edges cross
};

// Reused from mesh to mesh so that outlining allocates nothing in steady state.
struct OutlineScratch {
    struct DirectedEdge {
        std::uint64_t key;  // lower vertex index << 32 | higher
        std::int32_t direction;
    };
    std::vector<DirectedEdge> directed;
};

// Appends the mesh's edges to `edges`; nothing when no part of it shows in the frame.
std::optional<MeshOutline> outline_mesh(const Mesh& mesh, const PixelMapping& mapping, std::vector<PixelEdge>& edges,
                                        OutlineScratch& scratch);

}  // namespace korvel::cpu
