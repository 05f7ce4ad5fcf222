#pragma once
// A circle whose centre and radius are state expressions, evaluated for every frame.
#include <cstdint>

#include "engine/color.hpp"
#include "engine/error.hpp"
#include "engine/shape_record.hpp"
#include "engine/state_expr.hpp"

namespace korvel {

struct DynamicCircle {
    StateExpr x, y, radius;
    Color color;
    std::uint64_t shape_id = 0;
};

// The frame's Circle record (layer 0): x, y and radius evaluated in that order; the first
// evaluation error, or a radius that is not a finite value > 0, is the error.
Result<ShapeRecord> evaluate_circle(const DynamicCircle& circle, const StateStore& store);

}  // namespace korvel
