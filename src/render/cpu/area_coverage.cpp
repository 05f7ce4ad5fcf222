/*
 * Walks one edge down the rows it crosses and, in each row, spreads the edge's height there times
 * its weight over the cells it passes, so that a running sum from the left gives each pixel the
 * part of it right of the edge.
 */
#include "render/cpu/area_coverage.hpp"

#include <algorithm>
#include <cmath>

namespace korvel::cpu {

void accumulate_edge(const PixelEdge& edge, float* cells, CellSpan* spans, std::size_t stride, int top, int bottom) {
    const float y_start = std::max(edge.y0, static_cast<float>(top));
    const float y_end = std::min(edge.y1, static_cast<float>(bottom));
    // Also returns for an edge wholly outside the band or with no height.
    if (!(y_start < y_end)) return;
    const float dxdy = (edge.x1 - edge.x0) / (edge.y1 - edge.y0);
    const float x_low = std::min(edge.x0, edge.x1), x_high = std::max(edge.x0, edge.x1);
    // Clamping to the edge's own x range keeps rounding from pushing x past its endpoints.
    float x = std::clamp(edge.x0 + (y_start - edge.y0) * dxdy, x_low, x_high);
    const int first_row = static_cast<int>(y_start);
    const int end_row = static_cast<int>(std::ceil(y_end));
    for (int row = first_row; row < end_row; ++row) {
        float* line = cells + static_cast<std::size_t>(row - top) * stride;
        // The part of this row the edge spans; below 1 only in its first and last rows.
        const float dy = std::min(static_cast<float>(row + 1), y_end) - std::max(static_cast<float>(row), y_start);
        const float x_next = std::clamp(x + dxdy * dy, x_low, x_high);
        const float d = dy * edge.weight;
        const float left = std::min(x, x_next), right = std::max(x, x_next);
        const float left_floor = std::floor(left);
        const int left_cell = static_cast<int>(left_floor);
        const float right_ceil = std::ceil(right);
        const int right_cell = static_cast<int>(right_ceil);
        // Example: x 2.2 to 2.6, dy 1, weight 1 gives mean 0.4, so cell 2 gets 0.6 and cell 3 gets
        // 0.4; the running sum is 0.6 at pixel 2 and 1 from pixel 3 on.
        if (right_cell <= left_cell + 1) {
            // Within one column: the part of the cell right of the edge's mean x.
            const float mean = 0.5f * (x + x_next) - left_floor;
            line[left_cell] += d - d * mean;
            line[left_cell + 1] += d * mean;
            spans[row - top].add(left_cell, left_cell + 1);
        } else {
            // Across columns: a triangle in the first and last cell, slope-wide strips between.
            const float s = 1.0f / (right - left);
            const float left_frac = left - left_floor;
            const float first = 0.5f * s * (1.0f - left_frac) * (1.0f - left_frac);
            const float right_frac = right - right_ceil + 1.0f;
            const float last = 0.5f * s * right_frac * right_frac;
            line[left_cell] += d * first;
            // Example: x 1.5 to 2.5 gives s = 1 and first = last = 0.125, so the middle cell takes
            // 0.75.
            if (right_cell == left_cell + 2) {
                line[left_cell + 1] += d * (1.0f - first - last);
            } else {
                const float second = s * (1.5f - left_frac);
                line[left_cell + 1] += d * (second - first);
                for (int c = left_cell + 2; c < right_cell - 1; ++c) line[c] += d * s;
                const float before_last = second + static_cast<float>(right_cell - left_cell - 3) * s;
                // The last cells take what is left of d, so each row's additions sum to d.
                line[right_cell - 1] += d * (1.0f - before_last - last);
            }
            line[right_cell] += d * last;
            spans[row - top].add(left_cell, right_cell);
        }
        x = x_next;
    }
}

}  // namespace korvel::cpu
