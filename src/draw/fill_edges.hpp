#pragma once
// Even-odd fills as their edges, for renderers that sum coverage along edges instead of drawing
// triangles. Summed area gives the even-odd fill exactly only where each pixel sees at most one
// layer of the fill, so only paths whose contours cannot overlap are given this way: each
// contour simple and apart from the others, turned counter-clockwise.
#include <optional>

#include "draw/draw_item.hpp"
#include "draw/flat_path.hpp"

namespace korvel {

// The path's edges (MeshForm::FillEdges; every vertex carries `color`), or nothing when two of
// its contours' boxes overlap or a contour crosses itself (or is too long to check cheaply):
// such paths are tessellated instead.
std::optional<Mesh> fill_edges_of_separate_contours(const FlatPath& path, const Color& color);

}  // namespace korvel
