#pragma once
// Convex outlines drawn as triangle fans, skipping the general tessellator.
#include <span>

#include "draw/draw_item.hpp"
#include "engine/shape_record.hpp"

namespace korvel {

// True when the closed outline through `points` turns one way only and goes round exactly
// once. A fan over such an outline covers exactly what the even-odd fill covers.
// Repeated points and straight continuations are allowed; reversals are not.
bool is_convex(std::span<const Point> points);

// Appends a fan from the first point; the new indices follow the mesh's existing vertices.
void append_fan(Mesh& mesh, std::span<const Point> points, const Color& color);

}  // namespace korvel
