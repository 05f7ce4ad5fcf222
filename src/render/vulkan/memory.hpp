#pragma once
// Device memory for buffers and images. Some devices have a single memory type that is both
// device-local and host-visible, so device-local is only ever a preference.
#include <vulkan/vulkan.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "render/render_error.hpp"
#include "render/vulkan/device_handle.hpp"
#include "render/vulkan/gpu_context.hpp"

namespace korvel::vulkan {

// The first type among `allowed_types` (a bit per type) with all `required` flags, taking one
// that also has all `preferred` flags when there is one.
std::optional<std::uint32_t> find_memory_type(const VkPhysicalDeviceMemoryProperties& properties,
                                              std::uint32_t allowed_types, VkMemoryPropertyFlags required,
                                              VkMemoryPropertyFlags preferred);

// A buffer whose memory is host-visible, coherent and mapped for the buffer's whole life.
struct HostBuffer {
    DeviceHandle<VkDeviceMemory> memory;
    DeviceHandle<VkBuffer> buffer;
    std::byte* data = nullptr;
    VkDeviceSize size = 0;
};

RenderResult<HostBuffer> create_host_buffer(const GpuContext& gpu, VkDeviceSize size, VkBufferUsageFlags usage,
                                            VkMemoryPropertyFlags preferred, const std::string& label);

// A 2D RGBA 8-bit sRGB image with one mip level and its default view.
struct RenderTarget {
    DeviceHandle<VkDeviceMemory> memory;
    DeviceHandle<VkImage> image;
    DeviceHandle<VkImageView> view;
};

inline constexpr VkFormat kTargetFormat = VK_FORMAT_R8G8B8A8_SRGB;

RenderResult<RenderTarget> create_render_target(const GpuContext& gpu, VkExtent2D extent,
                                                VkSampleCountFlagBits samples, VkImageUsageFlags usage,
                                                const std::string& label);

}  // namespace korvel::vulkan
