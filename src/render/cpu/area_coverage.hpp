#pragma once
// Exact-area coverage accumulated along edges: each edge adds, to the cells of the rows it
// crosses, the signed area it sweeps; summing a row's cells from the left then gives every
// pixel the area of it that the outline encloses (times the winding, with the sign of the
// edges' direction).
#include <cstddef>

namespace korvel::cpu {

// An edge in output pixels (x to the right, y down), already clipped to the frame:
// 0 <= x <= width and 0 <= y0 < y1 <= height. `weight` is the edge's signed multiplicity.
struct PixelEdge {
    float x0, y0, x1, y1;
    float weight;
};

// Adds the edge's area to rows [top, bottom) of `cells` (row r starts at cells + (r - top) * stride;
// the stride is at least width + 2). A row's cells stay zero beyond column floor(max x) + 1.
void accumulate_edge(const PixelEdge& edge, float* cells, std::size_t stride, int top, int bottom);

}  // namespace korvel::cpu
