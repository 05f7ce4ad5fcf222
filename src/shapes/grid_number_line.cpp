/*
 * Validates a number line's parameters and builds its pieces: one axis line, then one tick per
 * multiple of step from x_min to x_max, each optionally followed by a centred label.
 * check_number_line rejects non-finite or inverted bounds, non-positive sizes and too many ticks.
 * number_line_pieces then rejects a step too small for the float loop to move.
 */
#include "shapes/grid_number_line.hpp"

#include <cmath>

#include "engine/checks.hpp"
#include "shapes/grid_labels.hpp"
#include "shapes/grid_planes.hpp"
#include "shapes/number_pieces.hpp"

namespace korvel {

Status check_number_line(const NumberLineParams& n) {
    if (auto s = check_finite(n.cx, "NumberLine.cx"); !s) return s;
    if (auto s = check_finite(n.cy, "NumberLine.cy"); !s) return s;
    if (auto s = check_finite(n.x_min, "NumberLine.x_min"); !s) return s;
    if (auto s = check_finite(n.x_max, "NumberLine.x_max"); !s) return s;
    if (n.x_min >= n.x_max) return value_error("NumberLine: x_max must be > x_min");
    if (auto s = check_positive(n.length, "NumberLine.length"); !s) return s;
    if (auto s = check_positive(n.step, "NumberLine.step"); !s) return s;
    if (auto s = check_positive(n.thickness, "NumberLine.thickness"); !s) return s;
    if (auto s = check_positive(n.tick_size, "NumberLine.tick_size"); !s) return s;
    if (auto s = check_positive(n.label_size, "NumberLine.label_size"); !s) return s;
    return check_step_count(n.x_min, n.x_max, n.step, "NumberLine.step", "ticks");
}

Result<shapes::Pieces> number_line_pieces(const NumberLineParams& n) {
    // first is the smallest multiple of step at or above x_min. For example, x_min -1.3 with step
    // 0.5 gives ceil(-2.6) = -2, so first = -1.0. The 1e-6 pad on last keeps a tick at x_max
    // despite rounding in the repeated additions.
    const float first = std::ceil(n.x_min / n.step) * n.step, last = n.x_max + 1e-6f;
    if (auto s = check_step_advances(first, last, n.step, "NumberLine.step", "x"); !s) return std::unexpected(s.error());
    const float half = n.length / 2.0f;
    shapes::Pieces pieces{prim::Line{n.cx - half, n.cy, n.cx + half, n.cy, n.thickness, n.color}};
    const float middle = (n.x_min + n.x_max) / 2.0f;
    const float span = n.x_max - n.x_min;
    const float tick_lo = n.cy - n.tick_size / 2.0f;
    const float tick_hi = n.cy + n.tick_size / 2.0f;
    // Labels hang below the tick with a 0.012 gap plus their own height.
    const float label_y = tick_lo - 0.012f - n.label_size;
    for (float v = first; v <= last; v += n.step) {
        // Linear map that puts middle on cx and stretches span over length. For example, range
        // 0..4 with length 1.6 and cx 0 maps v = 1 to (1 - 2) / 4 * 1.6 = -0.4.
        const float x = (v - middle) / span * n.length + n.cx;
        pieces.push_back(prim::Line{x, tick_lo, x, tick_hi, n.thickness, n.color});
        if (n.include_labels) pieces.push_back(centred_text(x, label_y, n.label_size, n.label_color, number_line_label(v)));
    }
    return pieces;
}

}  // namespace korvel
