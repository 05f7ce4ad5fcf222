/*
 * Attaches debug names to Vulkan objects and wraps object creation so that every new object is
 * labelled. kObjectType maps each handle type to its VkObjectType at compile time. set_label
 * converts the handle into the 64-bit form the naming call takes and forwards it to
 * set_object_label. create_labelled runs a create or allocate function, turns a failing VkResult
 * into an error that names the label, and on success returns the handle wrapped in a DeviceHandle
 * together with its device.
 */
#pragma once
// Every Vulkan object carries a "korvel-..." label (when the instance supports labels),
// and the same label names it in error messages.
#include "render/vulkan/vulkan_api.hpp"

#include <cstdint>
#include <string>

#include "render/render_error.hpp"
#include "render/vulkan/device_handle.hpp"
#include "render/vulkan/gpu_context.hpp"
#include "render/vulkan/vk_result.hpp"

namespace korvel::vulkan {

// The primary template gives UNKNOWN. Only the types specialised below can be labelled:
// set_label's static_assert rejects any other handle type at compile time instead of passing
// UNKNOWN to the driver.
template <class Handle>
inline constexpr VkObjectType kObjectType = VK_OBJECT_TYPE_UNKNOWN;
template <> inline constexpr VkObjectType kObjectType<VkDevice> = VK_OBJECT_TYPE_DEVICE;
template <> inline constexpr VkObjectType kObjectType<VkQueue> = VK_OBJECT_TYPE_QUEUE;
template <> inline constexpr VkObjectType kObjectType<VkCommandBuffer> = VK_OBJECT_TYPE_COMMAND_BUFFER;
template <> inline constexpr VkObjectType kObjectType<VkDescriptorSet> = VK_OBJECT_TYPE_DESCRIPTOR_SET;
template <> inline constexpr VkObjectType kObjectType<VkBuffer> = VK_OBJECT_TYPE_BUFFER;
template <> inline constexpr VkObjectType kObjectType<VkCommandPool> = VK_OBJECT_TYPE_COMMAND_POOL;
template <> inline constexpr VkObjectType kObjectType<VkDescriptorPool> = VK_OBJECT_TYPE_DESCRIPTOR_POOL;
template <> inline constexpr VkObjectType kObjectType<VkDescriptorSetLayout> = VK_OBJECT_TYPE_DESCRIPTOR_SET_LAYOUT;
template <> inline constexpr VkObjectType kObjectType<VkDeviceMemory> = VK_OBJECT_TYPE_DEVICE_MEMORY;
template <> inline constexpr VkObjectType kObjectType<VkFence> = VK_OBJECT_TYPE_FENCE;
template <> inline constexpr VkObjectType kObjectType<VkFramebuffer> = VK_OBJECT_TYPE_FRAMEBUFFER;
template <> inline constexpr VkObjectType kObjectType<VkImage> = VK_OBJECT_TYPE_IMAGE;
template <> inline constexpr VkObjectType kObjectType<VkImageView> = VK_OBJECT_TYPE_IMAGE_VIEW;
template <> inline constexpr VkObjectType kObjectType<VkPipeline> = VK_OBJECT_TYPE_PIPELINE;
template <> inline constexpr VkObjectType kObjectType<VkPipelineLayout> = VK_OBJECT_TYPE_PIPELINE_LAYOUT;
template <> inline constexpr VkObjectType kObjectType<VkRenderPass> = VK_OBJECT_TYPE_RENDER_PASS;
template <> inline constexpr VkObjectType kObjectType<VkSampler> = VK_OBJECT_TYPE_SAMPLER;
template <> inline constexpr VkObjectType kObjectType<VkShaderModule> = VK_OBJECT_TYPE_SHADER_MODULE;

void set_object_label(const GpuContext& gpu, VkObjectType type, std::uint64_t handle, const std::string& label);

template <class Handle>
void set_label(const GpuContext& gpu, Handle handle, const std::string& label) {
    static_assert(kObjectType<Handle> != VK_OBJECT_TYPE_UNKNOWN);
    // Depending on the platform and the handle type, a handle is either a pointer or a 64-bit
    // integer; the cast yields the 64-bit value that objectHandle takes in both cases.
    set_object_label(gpu, kObjectType<Handle>, reinterpret_cast<std::uint64_t>(handle), label);
}

// Creates a device object through a vkCreate*- or vkAllocate*-shaped call and labels it.
template <class Handle, class Info>
RenderResult<DeviceHandle<Handle>> create_labelled(
    const GpuContext& gpu, VkResult (*create)(VkDevice, const Info*, const VkAllocationCallbacks*, Handle*),
    const Info& info, const std::string& label) {
    // On failure the error returns before any DeviceHandle is built, and the message reads
    // "creating " followed by the label.
    Handle handle = VK_NULL_HANDLE;
    if (const VkResult result = create(gpu.device, &info, nullptr, &handle); result != VK_SUCCESS) {
        return gpu_failure("creating " + label, result);
    }
    // Labelling happens before the handle is wrapped. A label that fails to attach is ignored and
    // does not fail creation.
    set_label(gpu, handle, label);
    return DeviceHandle<Handle>(gpu.device, handle);
}

}  // namespace korvel::vulkan
