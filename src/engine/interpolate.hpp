#pragma once
// The in-between shape of a Transform.
#include "engine/shape_record.hpp"

namespace korvel {

// Linear interpolation a + (b − a)·p of every float field, p not clamped. Fields that cannot
// blend (counts, text, anchors, mismatched kinds or path structures) switch from a to b at p = 0.5.
Primitive interpolate(const ShapeRecord& a, const ShapeRecord& b, float p);

}  // namespace korvel
