/*
 * Turns render items into draw items. emit_draw_items dispatches on the primitive kind and hands
 * each result to a sink: a built mesh for the vector kinds, the text and fractal primitives
 * unchanged, and one line mesh per segment for sphere and torus wireframes. append_draw_items uses
 * a sink that puts meshes into the list and converts text and fractals into TextItem and
 * FractalItem. build_meshes uses a sink that keeps the meshes and drops the rest, tessellating
 * fills as triangles without a poller.
 */
#include "draw/draw_list.hpp"

#include <utility>
#include <variant>

#include "draw/meshes.hpp"
#include "engine/overloaded.hpp"
#include "engine/wireframe.hpp"

namespace korvel {
namespace {

// Calls `sink` with each draw item of one primitive, in generation order: a Mesh&& for
// vector kinds, the primitive itself for the kinds that pass through to the renderer.
template <class Sink>
void emit_wireframe(const std::vector<WireSegment>& segments, Sink&& sink) {
    // Every segment becomes its own line mesh, so a surface adds as many draw items as it has
    // segments.
    for (const WireSegment& w : segments) sink(line_mesh(w.color, w.x1, w.y1, w.x2, w.y2, w.thickness));
}

template <class Sink>
void emit_draw_items(const Primitive& primitive, const Camera& camera, MeshForm fills, InterruptPoller* poller,
                     Sink&& sink) {
    // Only the polygon and outline kinds receive `fills` and `poller`; the other mesh kinds are
    // always built as triangles.
    std::visit(Overloaded{
                   [&](const prim::Circle& c) { sink(disc_mesh(c.color, c.x, c.y, c.radius)); },
                   [&](const prim::Rectangle& r) { sink(rectangle_mesh(r.color, r.cx, r.cy, r.width, r.height)); },
                   [&](const prim::Line& l) { sink(line_mesh(l.color, l.x1, l.y1, l.x2, l.y2, l.thickness)); },
                   [&](const prim::Polygon& p) { sink(polygon_mesh(p.points, p.color, fills, poller)); },
                   [&](const prim::Outline& o) { sink(fill_path_mesh(o.commands, o.color, fills, poller)); },
                   [&](const prim::StrokedPath& s) { sink(stroke_path_mesh(s.commands, s.color, s.thickness)); },
                   [&](const prim::Text& t) { sink(t); },
                   [&](const prim::Mandelbrot& m) { sink(m); },
                   [&](const prim::Julia& j) { sink(j); },
                   [&](const prim::SphereSurface& s) { emit_wireframe(sphere_wireframe(s, camera), sink); },
                   [&](const prim::TorusSurface& t) { emit_wireframe(torus_wireframe(t, camera), sink); },
               },
               primitive);
}

// The primitive's origin is stored in the item's anchor field.
TextItem text_item(const prim::Text& t) { return {t.content, t.color, t.cx, t.cy, t.size, t.origin}; }

// Kind 0 tells the renderer to read p0 and p1 as the Mandelbrot centre.
FractalItem fractal_item(const prim::Mandelbrot& m) {
    return {0, m.cx, m.cy, m.zoom, m.max_iter, m.color_a, m.color_b, m.alpha};
}

// Kind 1 carries the Julia constant c in p0 and p1.
FractalItem fractal_item(const prim::Julia& j) {
    return {1, j.c_re, j.c_im, j.zoom, j.max_iter, j.color_a, j.color_b, j.alpha};
}

}  // namespace

void append_draw_items(DrawList& items, const Primitive& primitive, const Camera& camera, MeshForm fills,
                       InterruptPoller* poller) {
    // Text matches its own overload, so the generic lambda only ever receives Mandelbrot or Julia,
    // and meshes arrive as rvalues for the Mesh&& overload.
    emit_draw_items(primitive, camera, fills, poller, Overloaded{
                                           [&](Mesh&& mesh) { items.emplace_back(std::move(mesh)); },
                                           [&](const prim::Text& t) { items.emplace_back(text_item(t)); },
                                           [&](const auto& fractal) { items.emplace_back(fractal_item(fractal)); },
                                       });
}

DrawList build_draw_list(const RenderState& state, const Camera& camera, MeshForm fills) {
    DrawList items;
    // Reserves one slot per render item; wireframe surfaces add one item per segment, so the list
    // can still grow past this.
    items.reserve(state.size());
    for (const RenderItem& item : state) append_draw_items(items, item.primitive, camera, fills);
    return items;
}

std::vector<Mesh> build_meshes(const RenderState& state, const Camera& camera) {
    std::vector<Mesh> meshes;
    meshes.reserve(state.size());
    for (const RenderItem& item : state) {
        // With a null poller, fills built here always run to the end instead of stopping on an
        // interrupt.
        emit_draw_items(item.primitive, camera, MeshForm::Triangles, nullptr, Overloaded{
                                            [&](Mesh&& mesh) { meshes.push_back(std::move(mesh)); },
                                            [](const auto&) {},
                                        });
    }
    return meshes;
}

}  // namespace korvel
