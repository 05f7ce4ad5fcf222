#pragma once
// A frame's mesh edges sorted into bands of rows once, so drawing a band reads only the edges
// that cross it, in their original order.
#include <cstdint>
#include <span>
#include <vector>

#include "render/cpu/area_coverage.hpp"

namespace korvel::cpu {

class EdgeBuckets {
public:
    explicit EdgeBuckets(int band_rows) : band_rows_(band_rows) {}

    void clear();

    // Buckets `edges` (one mesh's, crossing rows [top, bottom) with top < bottom); the returned
    // handle finds them again.
    std::uint32_t add(std::span<const PixelEdge> edges, std::uint32_t first_edge, int top, int bottom);

    // The indices of the mesh's edges that cross `band`, or none when the mesh misses it.
    std::span<const std::uint32_t> in_band(std::uint32_t handle, int band) const;

private:
    struct Mesh {
        int first_band, end_band;
        std::uint32_t first_offset;  // into offsets_: end_band - first_band + 1 entries
    };

    int band_rows_;
    std::vector<Mesh> meshes_;
    std::vector<std::uint32_t> offsets_;
    std::vector<std::uint32_t> indices_;
    std::vector<std::uint32_t> fill_;  // where each band's next index goes while a mesh is added
};

}  // namespace korvel::cpu
