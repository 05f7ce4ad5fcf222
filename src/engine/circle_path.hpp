#pragma once
#include <array>

#include "engine/shape_record.hpp"

namespace korvel {

// A circle as four cubic arcs, counter-clockwise from (cx + r, cy), closed.
inline std::array<PathCommand, 6> circle_path(float cx, float cy, float r) {
    constexpr float kHandle = 0.5522848f;  // control-point distance of a quarter arc, per unit radius
    const float k = kHandle * r;
    return {
        PathCommand::move_to(cx + r, cy),
        PathCommand::cubic_to(cx + r, cy + k, cx + k, cy + r, cx, cy + r),
        PathCommand::cubic_to(cx - k, cy + r, cx - r, cy + k, cx - r, cy),
        PathCommand::cubic_to(cx - r, cy - k, cx - k, cy - r, cx, cy - r),
        PathCommand::cubic_to(cx + k, cy - r, cx + r, cy - k, cx + r, cy),
        PathCommand::close(),
    };
}

}  // namespace korvel
