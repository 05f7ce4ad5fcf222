#pragma once
// Device memory for buffers and images. Some devices have a single memory type that is both
// device-local and host-visible, so device-local is only ever a preference.
#include "render/vulkan/vulkan_api.hpp"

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

// Makes `buffer` hold at least `bytes`, replacing it by one at least twice as large when it is
// too small (its contents are then lost). The GPU must have finished with the old buffer.
RenderStatus reserve_host_buffer(const GpuContext& gpu, HostBuffer& buffer, VkDeviceSize bytes,
                                 VkBufferUsageFlags usage, const std::string& label);

// A 2D image with one mip level and one layer, and its default view.
struct GpuImage {
    DeviceHandle<VkDeviceMemory> memory;
    DeviceHandle<VkImage> image;
    DeviceHandle<VkImageView> view;
};

struct ImageShape {
    VkFormat format;
    VkExtent2D extent;
    VkSampleCountFlagBits samples;
    VkImageUsageFlags usage;
};

// The format of the render targets: RGBA 8-bit sRGB.
inline constexpr VkFormat kTargetFormat = VK_FORMAT_R8G8B8A8_SRGB;

RenderResult<GpuImage> create_image(const GpuContext& gpu, const ImageShape& shape, const std::string& label);

}  // namespace korvel::vulkan
