/*
 * Turns a draw list into GPU draws in two walks over the list. The first walk sums the vertex and
 * index counts of the meshes that draw something and grows the shared mesh buffers to fit them.
 * The second walk visits each item in order: meshes are copied at running offsets into those
 * buffers, text goes through a TextFrame, and fractals take parameter blocks from the fractal
 * resources. The text and fractal data are written to the GPU only after the loop. For that
 * reason, begin_fractal_frame runs before any item is visited, and the two finish calls come last.
 */
#include "render/vulkan/frame_draws.hpp"
#include "engine/overloaded.hpp"

#include <cstring>
#include <variant>

namespace korvel::vulkan {
namespace {

// A mesh with no vertex or no whole triangle draws nothing.
bool draws_something(const Mesh& mesh) { return !mesh.vertices.empty() && mesh.indices.size() >= 3; }

}  // namespace

RenderResult<std::vector<FrameDraw>> prepare_draws(const GpuContext& gpu, const text::Font& font, MeshBuffers& meshes,
                                                   TextResources& text, FractalResources& fractals,
                                                   const DrawList& items) {
    // These counts skip meshes that draw nothing, just as append_mesh does. The buffers are
    // therefore sized to exactly what the second walk copies.
    std::size_t vertex_count = 0;
    std::size_t index_count = 0;
    for (const DrawItem& item : items) {
        if (const SharedMesh* mesh = std::get_if<SharedMesh>(&item); mesh && draws_something(**mesh)) {
            vertex_count += (*mesh)->vertices.size();
            index_count += (*mesh)->indices.size();
        }
    }
    // The buffers are reserved before any copy, because growing a buffer replaces it and loses its
    // contents. When the list has no meshes, zero bytes are asked for and the buffers stay as they
    // are.
    if (auto s = reserve_host_buffer(gpu, meshes.vertices, vertex_count * sizeof(MeshVertex),
                                     VK_BUFFER_USAGE_VERTEX_BUFFER_BIT, "korvel-mob-vb");
        !s) {
        return std::unexpected(s.error());
    }
    if (auto s = reserve_host_buffer(gpu, meshes.indices, index_count * sizeof(std::uint32_t),
                                     VK_BUFFER_USAGE_INDEX_BUFFER_BIT, "korvel-mob-ib");
        !s) {
        return std::unexpected(s.error());
    }

    std::vector<FrameDraw> draws;
    std::size_t vertices_used = 0;
    std::size_t indices_used = 0;
    // Each mesh gets the next free ranges of the shared buffers. Example: a first mesh of 4
    // vertices and 6 indices gives MeshDraw{0, 6, 0}, and a second mesh of 3 vertices and 3
    // indices gives MeshDraw{6, 3, 4}. The vertex offset lets each mesh's indices stay relative to
    // its own first vertex.
    const auto append_mesh = [&](const SharedMesh& shared) -> RenderStatus {
        const Mesh& mesh = *shared;
        if (!draws_something(mesh)) return {};
        std::memcpy(meshes.vertices.data + vertices_used * sizeof(MeshVertex), mesh.vertices.data(),
                    mesh.vertices.size() * sizeof(MeshVertex));
        std::memcpy(meshes.indices.data + indices_used * sizeof(std::uint32_t), mesh.indices.data(),
                    mesh.indices.size() * sizeof(std::uint32_t));
        draws.push_back(MeshDraw{static_cast<std::uint32_t>(indices_used),
                                 static_cast<std::uint32_t>(mesh.indices.size()),
                                 static_cast<std::int32_t>(vertices_used)});
        vertices_used += mesh.vertices.size();
        indices_used += mesh.indices.size();
        return {};
    };
    TextFrame text_frame;
    // When prepare_text_item succeeds but returns no draw, the item adds nothing to the list.
    const auto append_text = [&](const TextItem& item) -> RenderStatus {
        auto draw = prepare_text_item(gpu, font, text, text_frame, item);
        if (!draw) return std::unexpected(draw.error());
        if (*draw) draws.push_back(**draw);
        return {};
    };
    const auto append_fractal = [&](const FractalItem& item) -> RenderStatus {
        draws.push_back(prepare_fractal_item(fractals, item));
        return {};
    };
    // The blocks of the previous frame are dropped here, so each fractal's dynamic offset counts
    // from the start of this frame.
    begin_fractal_frame(fractals);
    for (const DrawItem& item : items) {
        // Overloaded picks the lambda that matches the item's alternative. The first failure
        // returns at once, and the draws built so far are discarded.
        const RenderStatus prepared = std::visit(Overloaded{append_mesh, append_text, append_fractal}, item);
        if (!prepared) return std::unexpected(prepared.error());
    }
    // Text and fractal data are uploaded only after every item has been prepared. A failure in
    // either one discards the whole frame's draws.
    if (auto s = finish_text_frame(gpu, text, std::move(text_frame)); !s) return std::unexpected(s.error());
    if (auto s = finish_fractal_frame(gpu, fractals); !s) return std::unexpected(s.error());
    return draws;
}

}  // namespace korvel::vulkan
