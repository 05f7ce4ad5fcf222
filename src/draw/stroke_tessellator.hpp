#pragma once
// Constant-width strokes of flattened paths with round joins and round caps.
#include "draw/draw_item.hpp"
#include "draw/flat_path.hpp"

namespace korvel {

// Triangles covering every point within width / 2 of the path: round joins, round caps on
// open contours, and a round dot for a contour whose segments all have zero length.
// Triangles overlap only where the stroke meets itself again, and at a corner so sharp that
// its inner edges would meet further back than half of a segment. Every vertex carries
// `color`. Empty when width is not a finite value > 0 or the result would not be finite.
Mesh tessellate_stroke(const FlatPath& path, const Color& color, float width);

}  // namespace korvel
