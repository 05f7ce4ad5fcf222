#include "render/vulkan/frame_draws.hpp"

#include <algorithm>
#include <cstring>
#include <variant>

namespace korvel::vulkan {
namespace {

template <class... Visitors>
struct Overloaded : Visitors... {
    using Visitors::operator()...;
};

// A mesh with no vertex or no whole triangle draws nothing.
bool draws_something(const Mesh& mesh) { return !mesh.vertices.empty() && mesh.indices.size() >= 3; }

RenderStatus reserve(const GpuContext& gpu, HostBuffer& buffer, VkDeviceSize bytes, VkBufferUsageFlags usage,
                     const char* label) {
    if (bytes <= buffer.size) return {};
    const VkDeviceSize size = std::max(bytes, 2 * buffer.size);
    buffer = HostBuffer{};  // frees the old one before allocating the larger one
    auto grown = create_host_buffer(gpu, size, usage, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT, label);
    if (!grown) return std::unexpected(grown.error());
    buffer = std::move(*grown);
    return {};
}

}  // namespace

RenderResult<std::vector<MeshDraw>> prepare_draws(const GpuContext& gpu, MeshBuffers& buffers,
                                                  const DrawList& items) {
    std::size_t vertex_count = 0;
    std::size_t index_count = 0;
    for (const DrawItem& item : items) {
        if (const Mesh* mesh = std::get_if<Mesh>(&item); mesh && draws_something(*mesh)) {
            vertex_count += mesh->vertices.size();
            index_count += mesh->indices.size();
        }
    }
    if (auto s = reserve(gpu, buffers.vertices, vertex_count * sizeof(MeshVertex), VK_BUFFER_USAGE_VERTEX_BUFFER_BIT,
                         "korvel-mob-vb");
        !s) {
        return std::unexpected(s.error());
    }
    if (auto s = reserve(gpu, buffers.indices, index_count * sizeof(std::uint32_t), VK_BUFFER_USAGE_INDEX_BUFFER_BIT,
                         "korvel-mob-ib");
        !s) {
        return std::unexpected(s.error());
    }

    std::vector<MeshDraw> draws;
    std::size_t vertices_used = 0;
    std::size_t indices_used = 0;
    const auto append_mesh = [&](const Mesh& mesh) {
        if (!draws_something(mesh)) return;
        std::memcpy(buffers.vertices.data + vertices_used * sizeof(MeshVertex), mesh.vertices.data(),
                    mesh.vertices.size() * sizeof(MeshVertex));
        std::memcpy(buffers.indices.data + indices_used * sizeof(std::uint32_t), mesh.indices.data(),
                    mesh.indices.size() * sizeof(std::uint32_t));
        draws.push_back({static_cast<std::uint32_t>(indices_used), static_cast<std::uint32_t>(mesh.indices.size()),
                         static_cast<std::int32_t>(vertices_used)});
        vertices_used += mesh.vertices.size();
        indices_used += mesh.indices.size();
    };
    for (const DrawItem& item : items) {
        std::visit(Overloaded{
                       append_mesh,
                       // Text and fractal items are not drawn yet: their preparation goes here, so
                       // that they keep their place among the meshes.
                       [](const TextItem&) {},
                       [](const FractalItem&) {},
                   },
                   item);
    }
    return draws;
}

}  // namespace korvel::vulkan
