#pragma once
// Even-odd fills as their edges, for renderers that sum signed area along edges instead of
// drawing triangles: all contours of a fill add into one winding per pixel, which the renderer
// folds with the even-odd rule. That is exact wherever a pixel sees at most two windings, so
// everywhere but in pixels where edges cross or run close; the cost grows with the edges.
#include "draw/draw_item.hpp"
#include "draw/flat_path.hpp"

namespace korvel {

// The path's closed contours as edges (MeshForm::FillEdges; every vertex carries `color`).
Mesh fill_edges(const FlatPath& path, const Color& color);

}  // namespace korvel
