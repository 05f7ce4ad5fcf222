/*
 * Ties a Vulkan object to the device that made it and destroys it with that device when the owner
 * dies, so early returns on error release what was already created. DestroyOf maps each handle
 * type to its destroy function at compile time; a type without a specialisation cannot be wrapped.
 * DeviceHandle is move-only: moves hand over ownership and copies are deleted, so no object is
 * destroyed twice. An empty (VK_NULL_HANDLE) handle destroys nothing.
 */
#pragma once
// Ownership of Vulkan objects that belong to a device: each handle is destroyed with its
// device's destroy call when its owner goes away, so every exit path releases it.
#include "render/vulkan/vulkan_api.hpp"

#include <utility>

namespace korvel::vulkan {

// Left undefined so that DeviceHandle of an unlisted type fails to compile instead of destroying
// with the wrong call.
template <class Handle>
struct DestroyOf;
template <> struct DestroyOf<VkBuffer> { static constexpr auto& call = vkDestroyBuffer; };
template <> struct DestroyOf<VkCommandPool> { static constexpr auto& call = vkDestroyCommandPool; };
template <> struct DestroyOf<VkDescriptorPool> { static constexpr auto& call = vkDestroyDescriptorPool; };
template <> struct DestroyOf<VkDescriptorSetLayout> { static constexpr auto& call = vkDestroyDescriptorSetLayout; };
// Device memory is released with vkFreeMemory, not a destroy call, and goes through the same path.
template <> struct DestroyOf<VkDeviceMemory> { static constexpr auto& call = vkFreeMemory; };
template <> struct DestroyOf<VkFence> { static constexpr auto& call = vkDestroyFence; };
template <> struct DestroyOf<VkFramebuffer> { static constexpr auto& call = vkDestroyFramebuffer; };
template <> struct DestroyOf<VkImage> { static constexpr auto& call = vkDestroyImage; };
template <> struct DestroyOf<VkImageView> { static constexpr auto& call = vkDestroyImageView; };
template <> struct DestroyOf<VkPipeline> { static constexpr auto& call = vkDestroyPipeline; };
template <> struct DestroyOf<VkPipelineLayout> { static constexpr auto& call = vkDestroyPipelineLayout; };
template <> struct DestroyOf<VkRenderPass> { static constexpr auto& call = vkDestroyRenderPass; };
template <> struct DestroyOf<VkSampler> { static constexpr auto& call = vkDestroySampler; };
template <> struct DestroyOf<VkShaderModule> { static constexpr auto& call = vkDestroyShaderModule; };

template <class Handle>
class DeviceHandle {
public:
    DeviceHandle() = default;
    DeviceHandle(VkDevice device, Handle handle) : device_(device), handle_(handle) {}
    // The source is left holding VK_NULL_HANDLE, so its destructor does nothing.
    DeviceHandle(DeviceHandle&& other) noexcept
        : device_(other.device_), handle_(std::exchange(other.handle_, VK_NULL_HANDLE)) {}
    // Swapping instead of destroying: the handle this object held moves into `other` and is
    // destroyed when `other` goes away.
    DeviceHandle& operator=(DeviceHandle&& other) noexcept {
        std::swap(device_, other.device_);
        std::swap(handle_, other.handle_);
        return *this;
    }
    DeviceHandle(const DeviceHandle&) = delete;
    DeviceHandle& operator=(const DeviceHandle&) = delete;
    // Passes the device the handle was created with; the device must still exist when this runs.
    ~DeviceHandle() {
        if (handle_ != VK_NULL_HANDLE) DestroyOf<Handle>::call(device_, handle_, nullptr);
    }

    // Ownership stays here; the returned raw handle is only valid while this object holds it.
    Handle get() const { return handle_; }

private:
    VkDevice device_ = VK_NULL_HANDLE;
    Handle handle_ = VK_NULL_HANDLE;
};

}  // namespace korvel::vulkan
