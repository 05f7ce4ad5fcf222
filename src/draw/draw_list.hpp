#pragma once
// A frame's render state turned into the renderer's input.
#include <vector>

#include "draw/draw_item.hpp"
#include "engine/camera.hpp"
#include "engine/shape_record.hpp"
#include "os/interrupt.hpp"

namespace korvel {

// The draw items of every render item, in the state's order: a Mesh for each vector
// primitive (even an empty one), a line Mesh for each wireframe segment of a surface seen
// through `camera`, a TextItem for Text, a FractalItem for Mandelbrot and Julia.
// Even-odd fills come in the form `fills` asks for.
DrawList build_draw_list(const RenderState& state, const Camera& camera, MeshForm fills = MeshForm::Triangles);

// Appends the draw items of one primitive, as build_draw_list does for each render item. A fill
// asks `poller` while it is tessellated and comes out empty when that says stop.
void append_draw_items(DrawList& items, const Primitive& primitive, const Camera& camera,
                       MeshForm fills = MeshForm::Triangles, InterruptPoller* poller = nullptr);

// The same walk keeping only the meshes.
std::vector<Mesh> build_meshes(const RenderState& state, const Camera& camera);

}  // namespace korvel
