#pragma once
// The texture of one text bitmap, its bind group, and the copy that fills it.
#include "render/vulkan/vulkan_api.hpp"

#include <span>

#include "render/render_error.hpp"
#include "render/vulkan/device_handle.hpp"
#include "render/vulkan/gpu_context.hpp"
#include "render/vulkan/memory.hpp"

namespace korvel::vulkan {

// RGBA 8-bit linear: the bitmap's bytes are colour values, not sRGB-encoded ones.
inline constexpr VkFormat kTextFormat = VK_FORMAT_R8G8B8A8_UNORM;

struct TextTexture {
    GpuImage image;
    DeviceHandle<VkDescriptorPool> pool;  // holds `set` alone, so the set goes with the texture
    VkDescriptorSet set = VK_NULL_HANDLE;  // binding 0 = the texture, binding 1 = the text sampler
};

RenderResult<TextTexture> create_text_texture(const GpuContext& gpu, VkExtent2D extent, VkDescriptorSetLayout layout,
                                              VkSampler sampler);

// A texture's bytes waiting in an upload buffer: tightly packed rows from `offset`.
struct TextUpload {
    VkImage image;
    VkExtent2D extent;
    VkDeviceSize offset;
};

// Copies the uploads into their textures and leaves them ready for the fragment shader.
void record_text_uploads(VkCommandBuffer commands, VkBuffer source, std::span<const TextUpload> uploads);

}  // namespace korvel::vulkan
