#pragma once
// The Vulkan functions korvel calls, loaded at run time from the system's Vulkan loader
// (libvulkan.so.1), so that korvel imports and renders on the CPU where none is installed.
// The headers are compiled with VK_NO_PROTOTYPES; each function is a pointer of the same
// name in this namespace, so call sites read as plain Vulkan calls. A Vulkan call used
// anywhere must be listed here.
#include <vulkan/vulkan.h>

#define KORVEL_VULKAN_FUNCTIONS(X)               \
    X(vkAllocateCommandBuffers)                  \
    X(vkAllocateDescriptorSets)                  \
    X(vkAllocateMemory)                          \
    X(vkBeginCommandBuffer)                      \
    X(vkBindBufferMemory)                        \
    X(vkBindImageMemory)                         \
    X(vkCmdBeginRenderPass)                      \
    X(vkCmdBindDescriptorSets)                   \
    X(vkCmdBindIndexBuffer)                      \
    X(vkCmdBindPipeline)                         \
    X(vkCmdBindVertexBuffers)                    \
    X(vkCmdCopyBufferToImage)                    \
    X(vkCmdCopyImageToBuffer)                    \
    X(vkCmdDraw)                                 \
    X(vkCmdDrawIndexed)                          \
    X(vkCmdEndRenderPass)                        \
    X(vkCmdPipelineBarrier)                      \
    X(vkCmdPushConstants)                        \
    X(vkCmdSetScissor)                           \
    X(vkCreateBuffer)                            \
    X(vkCreateCommandPool)                       \
    X(vkCreateDescriptorPool)                    \
    X(vkCreateDescriptorSetLayout)               \
    X(vkCreateDevice)                            \
    X(vkCreateFence)                             \
    X(vkCreateFramebuffer)                       \
    X(vkCreateGraphicsPipelines)                 \
    X(vkCreateImage)                             \
    X(vkCreateImageView)                         \
    X(vkCreateInstance)                          \
    X(vkCreatePipelineLayout)                    \
    X(vkCreateRenderPass)                        \
    X(vkCreateSampler)                           \
    X(vkCreateShaderModule)                      \
    X(vkDestroyBuffer)                           \
    X(vkDestroyCommandPool)                      \
    X(vkDestroyDescriptorPool)                   \
    X(vkDestroyDescriptorSetLayout)              \
    X(vkDestroyDevice)                           \
    X(vkDestroyFence)                            \
    X(vkDestroyFramebuffer)                      \
    X(vkDestroyImage)                            \
    X(vkDestroyImageView)                        \
    X(vkDestroyInstance)                         \
    X(vkDestroyPipeline)                         \
    X(vkDestroyPipelineLayout)                   \
    X(vkDestroyRenderPass)                       \
    X(vkDestroySampler)                          \
    X(vkDestroyShaderModule)                     \
    X(vkDeviceWaitIdle)                          \
    X(vkEndCommandBuffer)                        \
    X(vkEnumerateInstanceExtensionProperties)    \
    X(vkEnumeratePhysicalDevices)                \
    X(vkFreeDescriptorSets)                      \
    X(vkFreeMemory)                              \
    X(vkGetBufferMemoryRequirements)             \
    X(vkGetDeviceQueue)                          \
    X(vkGetImageMemoryRequirements)              \
    X(vkGetInstanceProcAddr)                     \
    X(vkGetPhysicalDeviceFormatProperties)       \
    X(vkGetPhysicalDeviceImageFormatProperties)  \
    X(vkGetPhysicalDeviceMemoryProperties)       \
    X(vkGetPhysicalDeviceProperties)             \
    X(vkGetPhysicalDeviceQueueFamilyProperties)  \
    X(vkMapMemory)                               \
    X(vkQueueSubmit)                             \
    X(vkQueueWaitIdle)                           \
    X(vkResetCommandPool)                        \
    X(vkResetDescriptorPool)                     \
    X(vkResetFences)                             \
    X(vkUnmapMemory)                             \
    X(vkUpdateDescriptorSets)                    \
    X(vkWaitForFences)

namespace korvel::vulkan {

#define KORVEL_DECLARE_VULKAN_FUNCTION(name) extern PFN_##name name;
KORVEL_VULKAN_FUNCTIONS(KORVEL_DECLARE_VULKAN_FUNCTION)
#undef KORVEL_DECLARE_VULKAN_FUNCTION

// Loads the library and every function above, once per process; false when the library or
// any function is missing (then no Vulkan device is available).
bool load_vulkan();

}  // namespace korvel::vulkan
