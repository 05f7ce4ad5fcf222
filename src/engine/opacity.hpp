#pragma once
// A record's opacity: its colour's alpha, except for the fractal kinds, whose own alpha
// field plays that role.
#include "engine/shape_record.hpp"

namespace korvel {

// Multiplies the opacity by k; the result is not clamped.
void scale_opacity(Primitive& primitive, float k);

}  // namespace korvel
