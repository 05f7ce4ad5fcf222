#pragma once
// Fractal items: each is one full-screen triangle drawn with its kind's pipeline, blending over
// what the frame holds so far. Every item of a frame gets its own 64-byte parameter block in its
// kind's uniform buffer, selected at draw time by a dynamic offset, so several fractals of one
// kind in a frame each keep their parameters.
#include "render/vulkan/vulkan_api.hpp"

#include <array>
#include <cstdint>
#include <vector>

#include "draw/draw_item.hpp"
#include "render/render_error.hpp"
#include "render/vulkan/device_handle.hpp"
#include "render/vulkan/gpu_context.hpp"
#include "render/vulkan/memory.hpp"
#include "render/vulkan/pipelines.hpp"

namespace korvel::vulkan {

// The shader's uniform block, std140: 64 bytes.
struct FractalBlock {
    float p0, p1;  // cx, cy (Mandelbrot) or c_re, c_im (Julia)
    float zoom;
    std::uint32_t max_iter;
    Color color_a, color_b;
    float alpha;
    float aspect;  // output width / height
    float pad1 = 0.0f, pad2 = 0.0f;
};
static_assert(sizeof(FractalBlock) == 64);

FractalBlock fractal_block(const FractalItem& item, float aspect);

// 2 * width / max(2 * height, 1) of the output, that is its aspect ratio.
float fractal_aspect(std::uint32_t width, std::uint32_t height);

// One fractal kind ("korvel-mandel", "korvel-julia") and its blocks of the current frame.
struct FractalKind {
    HostBuffer uniform;                       // name + "-uniform", one block per item of the frame
    VkDescriptorSet set = VK_NULL_HANDLE;     // name + "-bind-group"
    DeviceHandle<VkPipelineLayout> layout;    // name + "-layout"
    DeviceHandle<VkPipeline> pipeline;        // name + "-pipeline"
    std::vector<FractalBlock> frame_blocks;
};

struct FractalResources {
    DeviceHandle<VkDescriptorSetLayout> layout;  // "korvel-compute-bgl", shared
    DeviceHandle<VkDescriptorPool> pool;
    std::array<FractalKind, 2> kinds;            // by FractalItem::kind: 0 Mandelbrot, 1 Julia
    VkDeviceSize block_stride = 0;               // 64 bytes rounded up to the device's offset alignment
    float aspect = 1.0f;
};

// Created once per renderer. `output_width` and `output_height` are the output size.
RenderResult<FractalResources> create_fractal_pipelines(const GpuContext& gpu, const PipelineTarget& target,
                                                        std::uint32_t output_width, std::uint32_t output_height);

// Bind group 0 = `set` at `offset`; 3 vertices.
struct FractalDraw {
    VkPipeline pipeline;
    VkPipelineLayout layout;
    VkDescriptorSet set;
    std::uint32_t offset;
};

// Starts a frame: no blocks yet.
void begin_fractal_frame(FractalResources& fractals);
// Takes a block for the item and returns its draw.
FractalDraw prepare_fractal_item(FractalResources& fractals, const FractalItem& item);
// Writes the frame's blocks into the uniform buffers, growing them when needed. The previous
// frame must have finished with them.
RenderStatus finish_fractal_frame(const GpuContext& gpu, FractalResources& fractals);

}  // namespace korvel::vulkan
