#pragma once
// The graphics pipelines: triangle lists, no culling, fill mode, no depth or stencil, sample
// mask all ones, no alpha-to-coverage, viewport and scissor fixed to the target size.
#include "render/vulkan/vulkan_api.hpp"

#include <span>
#include <string>

#include "render/render_error.hpp"
#include "render/vulkan/device_handle.hpp"
#include "render/vulkan/gpu_context.hpp"
#include "render/vulkan/shaders.hpp"

namespace korvel::vulkan {

RenderResult<DeviceHandle<VkPipelineLayout>> create_pipeline_layout(const GpuContext& gpu,
                                                                   std::span<const VkDescriptorSetLayout> sets,
                                                                   const std::string& label);

// Where a pipeline draws.
struct PipelineTarget {
    VkRenderPass pass;
    VkExtent2D extent;
    VkSampleCountFlagBits samples;
};

// Coloured meshes (the 24-byte mesh vertex) with straight-alpha blending.
RenderResult<DeviceHandle<VkPipeline>> create_vector_pipeline(const GpuContext& gpu, VkPipelineLayout layout,
                                                             const PipelineTarget& target);

// Text quads (position and texture coordinate, 16 bytes a vertex) with the same blending.
RenderResult<DeviceHandle<VkPipeline>> create_text_pipeline(const GpuContext& gpu, VkPipelineLayout layout,
                                                           const PipelineTarget& target);

// A fractal kind ("korvel-mandel" or "korvel-julia" as `name`): a full-screen triangle without
// vertex input, blended like the meshes; `julia` selects the kind in the shared shader.
RenderResult<DeviceHandle<VkPipeline>> create_fractal_pipeline(const GpuContext& gpu, VkPipelineLayout layout,
                                                              const PipelineTarget& target, bool julia,
                                                              const std::string& name);

// The downsample: no vertex input, replaces the target's pixels.
RenderResult<DeviceHandle<VkPipeline>> create_blit_pipeline(const GpuContext& gpu, VkPipelineLayout layout,
                                                           const PipelineTarget& target);

}  // namespace korvel::vulkan
