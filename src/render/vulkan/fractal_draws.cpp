/*
 * Runs the Mandelbrot and Julia draws on the GPU. create_fractal_pipelines builds one shared
 * layout and pool, then one uniform buffer, set, pipeline layout and pipeline for each of the two
 * kinds. Each frame then goes begin_fractal_frame, which clears the queued blocks, then
 * prepare_fractal_item for each item, which queues the item's parameter block and returns the
 * dynamic offset it will sit at, then finish_fractal_frame, which grows each buffer as needed and
 * copies the blocks in. Offsets are handed out before the copy, so they hold only if the blocks
 * are copied in the order they were queued.
 */
#include "render/vulkan/fractal_draws.hpp"

#include <algorithm>
#include <cstring>
#include <string>

#include "render/vulkan/bindings.hpp"
#include "render/vulkan/vk_result.hpp"

namespace korvel::vulkan {
namespace {

// Index 0 is the Mandelbrot kind and index 1 Julia; the same index is used for kinds, names and
// pipelines.
constexpr const char* kKindNames[] = {"korvel-mandel", "korvel-julia"};

RenderStatus create_kind(const GpuContext& gpu, const FractalResources& shared, FractalKind& kind, bool julia,
                         const PipelineTarget& target) {
    // Each step below stops at the first failure and returns its error; objects already made stay
    // owned by `kind`.
    const std::string name = kKindNames[julia ? 1 : 0];
    if (auto s = place(kind.uniform, create_host_buffer(gpu, shared.block_stride, VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT,
                                                        VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT, name + "-uniform"));
        !s) {
        return s;
    }
    if (auto s = place(kind.set, allocate_set(gpu, shared.pool.get(), shared.layout.get(), name + "-bind-group")); !s) {
        return s;
    }
    // The descriptor covers one block; the offset passed per draw picks which one.
    write_dynamic_uniform_set(gpu, kind.set, kind.uniform.buffer.get(), sizeof(FractalBlock));
    const std::array<VkDescriptorSetLayout, 1> sets{shared.layout.get()};
    if (auto s = place(kind.layout, create_pipeline_layout(gpu, sets, name + "-layout")); !s) return s;
    return place(kind.pipeline, create_fractal_pipeline(gpu, kind.layout.get(), target, julia, name));
}

}  // namespace

FractalBlock fractal_block(const FractalItem& item, float aspect) {
    return {item.p0, item.p1, item.zoom, item.max_iter, item.color_a, item.color_b, item.alpha, aspect};
}

float fractal_aspect(std::uint32_t width, std::uint32_t height) {
    // The aspect of the double-size targets; the max with 1 keeps a zero height from dividing by
    // zero. Example: 800 x 600 gives 1600 / 1200 = 1.333.
    return static_cast<float>(2 * width) / static_cast<float>(std::max<std::uint32_t>(2 * height, 1));
}

RenderResult<FractalResources> create_fractal_pipelines(const GpuContext& gpu, const PipelineTarget& target,
                                                        std::uint32_t output_width, std::uint32_t output_height) {
    FractalResources fractals;
    // A reported alignment of 0 is taken as 1 so the division below stays defined.
    const VkDeviceSize alignment = std::max<VkDeviceSize>(gpu.properties.limits.minUniformBufferOffsetAlignment, 1);
    // The block size rounded up to the offset alignment; with a 64-byte block and alignment 256
    // the stride is 256, so blocks sit at 0, 256, 512.
    fractals.block_stride = (sizeof(FractalBlock) + alignment - 1) / alignment * alignment;
    fractals.aspect = fractal_aspect(output_width, output_height);
    if (auto s = place(fractals.layout, create_fractal_layout(gpu)); !s) return std::unexpected(s.error());
    // Two dynamic uniform descriptors and two sets: one for each kind.
    const std::array<VkDescriptorPoolSize, 1> pool_sizes{{{VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER_DYNAMIC, 2}}};
    if (auto s = place(fractals.pool, create_descriptor_pool(gpu, pool_sizes, 2, "korvel-compute-pool")); !s) {
        return std::unexpected(s.error());
    }
    for (std::size_t kind = 0; kind < fractals.kinds.size(); ++kind) {
        // Only index 1 builds the Julia variant.
        if (auto s = create_kind(gpu, fractals, fractals.kinds[kind], kind == 1, target); !s) {
            return std::unexpected(s.error());
        }
    }
    return fractals;
}

void begin_fractal_frame(FractalResources& fractals) {
    for (FractalKind& kind : fractals.kinds) kind.frame_blocks.clear();
}

FractalDraw prepare_fractal_item(FractalResources& fractals, const FractalItem& item) {
    // Any kind value other than 1 draws as Mandelbrot.
    FractalKind& kind = fractals.kinds[item.kind == 1 ? 1 : 0];
    // The offset is the block's position once copied: with stride 256, the third item of a kind
    // gets 512.
    const auto offset = static_cast<std::uint32_t>(kind.frame_blocks.size() * fractals.block_stride);
    kind.frame_blocks.push_back(fractal_block(item, fractals.aspect));
    return {kind.pipeline.get(), kind.layout.get(), kind.set, offset};
}

RenderStatus finish_fractal_frame(const GpuContext& gpu, FractalResources& fractals) {
    for (std::size_t k = 0; k < fractals.kinds.size(); ++k) {
        FractalKind& kind = fractals.kinds[k];
        // A kind with no items this frame leaves its buffer and set as they are.
        if (kind.frame_blocks.empty()) continue;
        const VkDeviceSize size_before = kind.uniform.size;
        // Grows the buffer to hold every queued block; with 3 blocks and stride 256 it needs at
        // least 768 bytes.
        if (auto s = reserve_host_buffer(gpu, kind.uniform, kind.frame_blocks.size() * fractals.block_stride,
                                         VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT, std::string(kKindNames[k]) + "-uniform");
            !s) {
            return s;
        }
        // A larger buffer replaced the old one: the bind group must point at it.
        if (kind.uniform.size != size_before) {
            write_dynamic_uniform_set(gpu, kind.set, kind.uniform.buffer.get(), sizeof(FractalBlock));
        }
        for (std::size_t i = 0; i < kind.frame_blocks.size(); ++i) {
            // Each block goes to i * stride, the offset prepare_fractal_item returned for it;
            // bytes between blocks are left as they were.
            std::memcpy(kind.uniform.data + i * fractals.block_stride, &kind.frame_blocks[i], sizeof(FractalBlock));
        }
    }
    return {};
}

}  // namespace korvel::vulkan
