#pragma once
// Draw lists built frame after frame: a polygon, outline or stroked path that shows the same
// shared points or commands, colour and thickness as in the frame before keeps its mesh
// instead of being tessellated again, and every list that shows it shares that one mesh. Fades, reveals and morphs give new inputs and new meshes.
#include <cstdint>
#include <unordered_map>

#include "draw/draw_item.hpp"
#include "engine/camera.hpp"
#include "engine/shape_record.hpp"
#include "os/interrupt.hpp"

namespace korvel {

class DrawListBuilder {
public:
    // The same items as build_draw_list(state, camera, fills). Between items, and while it
    // tessellates a fill, it asks the poller, and when that says stop it returns the items built
    // so far and keeps the meshes of the frame before.
    DrawList build(const RenderState& state, const Camera& camera, MeshForm fills, InterruptPoller& poller);

private:
    struct CachedMesh {
        Primitive inputs;  // holds the shared payload, so its storage cannot change or be reused
        SharedMesh mesh;
    };
    using Meshes = std::unordered_multimap<const void*, CachedMesh>;  // by payload storage

    const SharedMesh& mesh_of(const Primitive& primitive, const void* payload, Meshes& kept, InterruptPoller& poller);

    Meshes previous_;
    MeshForm fills_ = MeshForm::Triangles;  // the form of the fills in previous_
};

}  // namespace korvel
