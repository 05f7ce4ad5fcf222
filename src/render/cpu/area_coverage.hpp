#pragma once
// Exact-area coverage accumulated along edges: each edge adds, to the cells of the rows it
// crosses, the signed area it sweeps; summing a row's cells from the left then gives every
// pixel the area of it that the outline encloses (times the winding, with the sign of the
// edges' direction).
#include <algorithm>
#include <cstddef>
#include <limits>

namespace korvel::cpu {

// An edge in output pixels (x to the right, y down), already clipped to the frame:
// 0 <= x <= width and 0 <= y0 < y1 <= height. `weight` is the edge's signed multiplicity.
struct PixelEdge {
    float x0, y0, x1, y1;
    float weight;
};

// The cells [first, last] of one row that edges have written to; empty while last < first. Left
// of `first` a row's running sum is zero, right of `last` it is back to zero (outlines are closed),
// so summing the span alone gives the row.
struct CellSpan {
    int first = std::numeric_limits<int>::max();
    int last = -1;

    bool empty() const { return last < first; }
    void add(int first_cell, int last_cell) {
        first = std::min(first, first_cell);
        last = std::max(last, last_cell);
    }
};

// Adds the edge's area to rows [top, bottom) of `cells` (row r starts at cells + (r - top) * stride;
// the stride is at least width + 2) and widens `spans[r - top]` by the cells written. A row's cells
// stay zero beyond column floor(max x) + 1.
void accumulate_edge(const PixelEdge& edge, float* cells, CellSpan* spans, std::size_t stride, int top, int bottom);

}  // namespace korvel::cpu
