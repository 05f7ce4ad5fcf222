#pragma once
// Turns a frame's draw list into GPU draws, keeping the list order.
#include <cstdint>
#include <variant>
#include <vector>

#include "draw/draw_item.hpp"
#include "render/render_error.hpp"
#include "render/vulkan/fractal_draws.hpp"
#include "render/vulkan/gpu_context.hpp"
#include "render/vulkan/memory.hpp"
#include "render/vulkan/text_draws.hpp"
#include "text/font.hpp"

namespace korvel::vulkan {

// Where one mesh lies in the frame's shared vertex and index buffers.
struct MeshDraw {
    std::uint32_t first_index;
    std::uint32_t index_count;
    std::int32_t vertex_offset;
};

using FrameDraw = std::variant<MeshDraw, TextDraw, FractalDraw>;

// One vertex and one index buffer holding every mesh of a frame. They are kept across frames
// and replaced by larger ones when a frame needs more room. Drawing each mesh's index range
// with its vertex offset gives the same pixels as a pair of buffers per mesh.
struct MeshBuffers {
    HostBuffer vertices;
    HostBuffer indices;
};

// Copies the meshes of `items` into `meshes`, prepares the text items with `text` and the fractal
// items with `fractals`, and returns the draws in list order. The previous frame must have
// finished with the buffers.
RenderResult<std::vector<FrameDraw>> prepare_draws(const GpuContext& gpu, const text::Font& font, MeshBuffers& meshes,
                                                   TextResources& text, FractalResources& fractals,
                                                   const DrawList& items);

}  // namespace korvel::vulkan
