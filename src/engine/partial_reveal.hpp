#pragma once
// A shape drawn only up to a fraction of its length, as ShowCreation shows it.
#include "engine/shape_record.hpp"

namespace korvel {

// t in [0, 1]. Lines grow from their start point (transparent at t <= 0, where the end points
// coincide); outlines and stroked paths become the polyline of their flattened path (32 points
// per curve, subpaths joined) cut at t of its length; every other kind fades in with its
// opacity scaled by t.
ShapeRecord partial_reveal(const ShapeRecord& record, float t);

}  // namespace korvel
