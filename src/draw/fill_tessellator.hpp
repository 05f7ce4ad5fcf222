#pragma once
// Even-odd fill of flattened paths, self-intersections and holes included.
#include "draw/draw_item.hpp"
#include "draw/flat_path.hpp"

namespace korvel {

// Triangles covering the points inside an odd number of the path's contours (open
// contours count as closed); every vertex carries `color`. Empty when tessellation fails.
Mesh tessellate_fill(const FlatPath& path, const Color& color);

}  // namespace korvel
