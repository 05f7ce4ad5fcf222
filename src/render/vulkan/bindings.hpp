#pragma once
// Descriptor layouts, sets and samplers of the renderer's pipelines.
#include "render/vulkan/vulkan_api.hpp"

#include <cstdint>
#include <span>
#include <string>

#include "render/render_error.hpp"
#include "render/vulkan/device_handle.hpp"
#include "render/vulkan/gpu_context.hpp"

namespace korvel::vulkan {

// Binding 0: the 16-byte uniform block (scale_x, scale_y) read by the vertex stage.
RenderResult<DeviceHandle<VkDescriptorSetLayout>> create_uniform_layout(const GpuContext& gpu);

// "korvel-compute-bgl", binding 0: a fractal's 64-byte parameter block for the fragment stage,
// chosen per draw by a dynamic offset.
RenderResult<DeviceHandle<VkDescriptorSetLayout>> create_fractal_layout(const GpuContext& gpu);

// Binding 0: a sampled 2D texture; binding 1: a filtering sampler; both for the fragment stage.
RenderResult<DeviceHandle<VkDescriptorSetLayout>> create_texture_layout(const GpuContext& gpu,
                                                                       const std::string& label);

// Clamp to edge on every axis, linear magnification and minification, nearest between mip levels.
RenderResult<DeviceHandle<VkSampler>> create_linear_sampler(const GpuContext& gpu, const std::string& label);

// Room for `max_sets` sets holding the descriptors counted in `sizes` between them.
RenderResult<DeviceHandle<VkDescriptorPool>> create_descriptor_pool(const GpuContext& gpu,
                                                                   std::span<const VkDescriptorPoolSize> sizes,
                                                                   std::uint32_t max_sets, const std::string& label);

RenderResult<VkDescriptorSet> allocate_set(const GpuContext& gpu, VkDescriptorPool pool,
                                           VkDescriptorSetLayout layout, const std::string& label);

void write_uniform_set(const GpuContext& gpu, VkDescriptorSet set, VkBuffer uniform_buffer);
// Binding 0 = `block_size` bytes of `buffer` from the draw's dynamic offset.
void write_dynamic_uniform_set(const GpuContext& gpu, VkDescriptorSet set, VkBuffer buffer, VkDeviceSize block_size);
void write_texture_set(const GpuContext& gpu, VkDescriptorSet set, VkImageView texture, VkSampler sampler);

}  // namespace korvel::vulkan
