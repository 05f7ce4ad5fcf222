/*
 * Builds draw lists frame after frame while reusing meshes. An item whose points or commands have
 * shared storage is looked up by that storage's address, first among this frame's meshes and then
 * among the previous frame's. It matches only on the same kind, colour bits and thickness bits,
 * and a match is moved into this frame's set. Other items are tessellated afresh with the camera.
 * previous_ is replaced by this frame's set only when the frame was not stopped, and it is dropped
 * when the fill form changes.
 */
#include "draw/mesh_reuse.hpp"

#include <bit>
#include <cstring>
#include <utility>
#include <variant>

#include "draw/draw_list.hpp"
#include "engine/overloaded.hpp"

namespace korvel {
namespace {

// The shared storage of a record's points or commands; none for other kinds and empty lists.
const void* shared_payload(const Primitive& primitive) {
    // Empty lists give null, so such items skip the lookup and are tessellated every frame.
    return std::visit(Overloaded{
                          [](const prim::Polygon& p) -> const void* { return p.points.empty() ? nullptr : p.points.data(); },
                          [](const prim::Outline& o) -> const void* {
                              return o.commands.empty() ? nullptr : o.commands.data();
                          },
                          [](const prim::StrokedPath& s) -> const void* {
                              return s.commands.empty() ? nullptr : s.commands.data();
                          },
                          [](const auto&) -> const void* { return nullptr; },
                      },
                      primitive);
}

// Compared by bytes, so a NaN component matches an identical NaN, and 0.0 differs from -0.0.
bool same_bits(const Color& a, const Color& b) { return std::memcmp(&a, &b, sizeof(Color)) == 0; }

template <class Kind>
bool same_color(const Kind& a, const Primitive& b) {
    // b must hold Kind; same_mesh_inputs compares the indices before calling this.
    return same_bits(a.color, std::get<Kind>(b).color);
}

// Same kind, colour and thickness to the bit; the payload storage is the lookup key.
bool same_mesh_inputs(const Primitive& a, const Primitive& b) {
    if (a.index() != b.index()) return false;
    return std::visit(Overloaded{
                          [&b](const prim::Polygon& p) { return same_color(p, b); },
                          [&b](const prim::Outline& o) { return same_color(o, b); },
                          [&b](const prim::StrokedPath& s) {
                              return same_color(s, b) && std::bit_cast<std::uint32_t>(s.thickness) ==
                                                             std::bit_cast<std::uint32_t>(std::get<prim::StrokedPath>(b).thickness);
                          },
                          [](const auto&) { return false; },  // kinds without a shared payload are never kept
                      },
                      a);
}

}  // namespace

const SharedMesh& DrawListBuilder::mesh_of(const Primitive& primitive, const void* payload, Meshes& kept,
                                           InterruptPoller& poller) {
    // kept is searched first, so items of this frame with the same inputs share one mesh.
    for (Meshes* meshes : {&kept, &previous_}) {
        const auto [first, last] = meshes->equal_range(payload);
        for (auto it = first; it != last; ++it) {
            if (!same_mesh_inputs(it->second.inputs, primitive)) continue;
            if (meshes == &kept) return it->second.mesh;
            // The node is moved out of previous_, so each previous mesh is taken over at most
            // once. Whatever is still in previous_ is dropped when kept replaces it.
            return kept.insert(previous_.extract(it))->second.mesh;
        }
    }
    DrawList built;
    // The mesh is built into a throwaway list with a default Camera, and its first item is taken
    // as the shared mesh.
    append_draw_items(built, primitive, Camera{}, fills_, &poller);  // only camera-independent kinds are kept
    return kept.emplace(payload, CachedMesh{primitive, std::get<SharedMesh>(std::move(built.front()))})->second.mesh;
}

DrawList DrawListBuilder::build(const RenderState& state, const Camera& camera, MeshForm fills,
                                 InterruptPoller& poller) {
    // Meshes built in the other form are of no use, so they are discarded.
    if (fills != fills_) {
        previous_.clear();
        fills_ = fills;
    }
    DrawList items;
    items.reserve(state.size());
    Meshes kept;
    for (const RenderItem& item : state) {
        // The poller is asked before each item; a stop ends the list with the items built so far.
        if (poller.poll()) break;
        if (const void* payload = shared_payload(item.primitive)) {
            items.emplace_back(mesh_of(item.primitive, payload, kept, poller));
        } else {
            append_draw_items(items, item.primitive, camera, fills, &poller);
        }
    }
    // A fill stopped halfway is not the mesh of its inputs.
    if (!poller.stop_requested()) previous_ = std::move(kept);
    return items;
}

}  // namespace korvel
