#pragma once
// The Vulkan instance, the chosen physical device, and the logical device with its one queue.
#include "render/vulkan/vulkan_api.hpp"

#include <cstdint>
#include <memory>

#include "render/render_error.hpp"

namespace korvel::vulkan {

struct GpuContext {
    GpuContext() = default;
    GpuContext(const GpuContext&) = delete;
    GpuContext& operator=(const GpuContext&) = delete;
    ~GpuContext();

    VkInstance instance = VK_NULL_HANDLE;
    VkPhysicalDevice physical_device = VK_NULL_HANDLE;
    VkPhysicalDeviceProperties properties{};
    VkPhysicalDeviceMemoryProperties memory_properties{};
    VkDevice device = VK_NULL_HANDLE;
    std::uint32_t queue_family = 0;
    VkQueue queue = VK_NULL_HANDLE;
    // Set only when the instance offers debug utils; objects are labelled through it.
    PFN_vkSetDebugUtilsObjectNameEXT set_object_name = nullptr;
};

// Preference among physical device types, lower first: discrete, integrated, virtual, CPU, other.
int device_type_rank(VkPhysicalDeviceType type);

// The most preferred device with a graphics queue and Vulkan 1.1 (its clip space may be flipped
// through a negative viewport height); with `hardware_only`, a discrete, integrated or virtual GPU.
RenderResult<std::unique_ptr<GpuContext>> create_gpu_context(bool hardware_only);

}  // namespace korvel::vulkan
