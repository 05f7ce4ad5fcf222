/*
 * Sorts each mesh's edges into bands of rows with a counting sort: `add` counts how many edges
 * touch each band, turns the counts into running end offsets, then scatters edge indices in their
 * given order. All meshes of a frame share `offsets_` and `indices_`. A handle indexes `meshes_`,
 * which records the mesh's band range and where its offsets start. `clear` empties all three, so
 * earlier handles no longer apply.
 */
#include "render/cpu/edge_buckets.hpp"

#include <cmath>

namespace korvel::cpu {

void EdgeBuckets::clear() {
    meshes_.clear();
    offsets_.clear();
    indices_.clear();
}

std::uint32_t EdgeBuckets::add(std::span<const PixelEdge> edges, std::uint32_t first_edge, int top, int bottom) {
    // Example: band_rows_ 16, top 20 and bottom 40 give bands 1 to 2 and end_band 3, since row 39
    // lies in band 2.
    const Mesh mesh{top / band_rows_, (bottom - 1) / band_rows_ + 1, static_cast<std::uint32_t>(offsets_.size())};
    const auto bands_of = [&](const PixelEdge& edge) {
        // The bands that rows [floor(y0), ceil(y1)) fall in: those the edge has area in.
        const int first = static_cast<int>(edge.y0) / band_rows_;
        const int last = (static_cast<int>(std::ceil(edge.y1)) - 1) / band_rows_;
        return std::pair{first - mesh.first_band, last - mesh.first_band};
    };
    const std::size_t band_count = static_cast<std::size_t>(mesh.end_band - mesh.first_band);
    // Counts per band, then their running sums as where each band's list ends once filled.
    offsets_.resize(offsets_.size() + band_count + 1, 0);
    std::uint32_t* ends = offsets_.data() + mesh.first_offset + 1;
    for (const PixelEdge& edge : edges) {
        const auto [first, last] = bands_of(edge);
        for (int band = first; band <= last; ++band) ++ends[band];
    }
    // The entry before the first band starts at the current size of indices_, so the running sums
    // become absolute positions after earlier meshes' indices.
    ends[-1] = static_cast<std::uint32_t>(indices_.size());
    // Example: counts 3 and 5 with a base of 10 become ends 13 and 18.
    for (std::size_t band = 0; band < band_count; ++band) ends[band] += ends[static_cast<std::ptrdiff_t>(band) - 1];
    indices_.resize(ends[band_count - 1]);
    // Each band's fill position starts at the previous band's end, which is its own start.
    fill_.assign(ends - 1, ends + band_count - 1);
    for (std::uint32_t i = 0; i < edges.size(); ++i) {
        const auto [first, last] = bands_of(edges[i]);
        for (int band = first; band <= last; ++band) indices_[fill_[band]++] = first_edge + i;
    }
    meshes_.push_back(mesh);
    return static_cast<std::uint32_t>(meshes_.size() - 1);
}

std::span<const std::uint32_t> EdgeBuckets::in_band(std::uint32_t handle, int band) const {
    const Mesh& mesh = meshes_[handle];
    if (band < mesh.first_band || band >= mesh.end_band) return {};
    const std::uint32_t* offsets = offsets_.data() + mesh.first_offset + (band - mesh.first_band);
    // offsets[1] is this band's end, so the span holds exactly the band's indices.
    return std::span(indices_).subspan(offsets[0], offsets[1] - offsets[0]);
}

}  // namespace korvel::cpu
