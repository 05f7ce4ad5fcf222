/*
 * Packs a point's x, y and a colour's r, g, b, a into one vertex.
 */
#pragma once
#include "draw/draw_item.hpp"
#include "engine/shape_record.hpp"

namespace korvel {

inline MeshVertex mesh_vertex(Point p, const Color& c) { return {p.x, p.y, c.r, c.g, c.b, c.a}; }

}  // namespace korvel
