#pragma once
// The two render passes of a frame and their framebuffers.
#include "render/vulkan/vulkan_api.hpp"

#include <span>
#include <string>

#include "render/render_error.hpp"
#include "render/vulkan/device_handle.hpp"
#include "render/vulkan/gpu_context.hpp"

namespace korvel::vulkan {

// Draws into the multisampled target, cleared to the background, and resolves into the
// single-sample double-size target, which the downsample pass then samples. A frame drawn in
// bands begins with the first pass and draws every later band with a `continuing` one, which
// keeps what earlier bands resolved outside its render area.
RenderResult<DeviceHandle<VkRenderPass>> create_offscreen_pass(const GpuContext& gpu, VkSampleCountFlagBits samples,
                                                               bool continuing = false);

// Writes every pixel of the final target, which is then copied out to the staging buffer.
RenderResult<DeviceHandle<VkRenderPass>> create_blit_pass(const GpuContext& gpu);

RenderResult<DeviceHandle<VkFramebuffer>> create_framebuffer(const GpuContext& gpu, VkRenderPass pass,
                                                             std::span<const VkImageView> attachments,
                                                             VkExtent2D extent, const std::string& label);

}  // namespace korvel::vulkan
