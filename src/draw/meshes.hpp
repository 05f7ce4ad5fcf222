#pragma once
// The mesh of each vector primitive. Mesh building never fails: input that cannot be drawn
// (non-finite values, too few points, a failed tessellation) gives an empty mesh.
#include <span>

#include "draw/draw_item.hpp"
#include "engine/shape_record.hpp"
#include "os/interrupt.hpp"

namespace korvel {

// The fill of four cubic arcs round (cx, cy).
Mesh disc_mesh(const Color& color, float cx, float cy, float r);
// Exactly four corners, counter-clockwise from the bottom left, indices 0 1 2 0 2 3.
Mesh rectangle_mesh(const Color& color, float cx, float cy, float width, float height);
// A body quad (4 vertices, indices 0 1 2 0 2 3), then the disc of the start cap, then the
// disc of the end cap, each disc's indices offset by the vertices before it. The caps
// overlap the body, so a translucent line is more opaque where they meet.
Mesh line_mesh(const Color& color, float x1, float y1, float x2, float y2, float thickness);
// The even-odd fill of the closed outline through the points: a fan when it is convex, else
// tessellated, or as its edges when `fills` asks for them.
Mesh polygon_mesh(std::span<const Point> points, const Color& color, MeshForm fills = MeshForm::Triangles,
                  InterruptPoller* poller = nullptr);
// The even-odd fill of the path, tessellated, or as the flattened path's edges when `fills` asks
// for them.
Mesh fill_path_mesh(std::span<const PathCommand> commands, const Color& color, MeshForm fills = MeshForm::Triangles,
                    InterruptPoller* poller = nullptr);
// The stroke of the path, `width` wide, with round joins and caps.
Mesh stroke_path_mesh(std::span<const PathCommand> commands, const Color& color, float width);

}  // namespace korvel
