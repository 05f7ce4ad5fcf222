/*
 * Turns a VkResult into readable text and wraps a failed call as a GpuOperationFailed renderer
 * error. gpu_failure builds the cause with failure_cause, which takes the result's name from
 * result_name.
 */
#include "render/vulkan/vk_result.hpp"

namespace korvel::vulkan {

std::string result_name(VkResult result) {
    switch (result) {
        case VK_SUCCESS: return "VK_SUCCESS";
        case VK_NOT_READY: return "VK_NOT_READY";
        case VK_TIMEOUT: return "VK_TIMEOUT";
        case VK_INCOMPLETE: return "VK_INCOMPLETE";
        case VK_ERROR_OUT_OF_HOST_MEMORY: return "VK_ERROR_OUT_OF_HOST_MEMORY";
        case VK_ERROR_OUT_OF_DEVICE_MEMORY: return "VK_ERROR_OUT_OF_DEVICE_MEMORY";
        case VK_ERROR_INITIALIZATION_FAILED: return "VK_ERROR_INITIALIZATION_FAILED";
        case VK_ERROR_DEVICE_LOST: return "VK_ERROR_DEVICE_LOST";
        case VK_ERROR_MEMORY_MAP_FAILED: return "VK_ERROR_MEMORY_MAP_FAILED";
        case VK_ERROR_LAYER_NOT_PRESENT: return "VK_ERROR_LAYER_NOT_PRESENT";
        case VK_ERROR_EXTENSION_NOT_PRESENT: return "VK_ERROR_EXTENSION_NOT_PRESENT";
        case VK_ERROR_FEATURE_NOT_PRESENT: return "VK_ERROR_FEATURE_NOT_PRESENT";
        case VK_ERROR_INCOMPATIBLE_DRIVER: return "VK_ERROR_INCOMPATIBLE_DRIVER";
        case VK_ERROR_TOO_MANY_OBJECTS: return "VK_ERROR_TOO_MANY_OBJECTS";
        case VK_ERROR_FORMAT_NOT_SUPPORTED: return "VK_ERROR_FORMAT_NOT_SUPPORTED";
        case VK_ERROR_FRAGMENTED_POOL: return "VK_ERROR_FRAGMENTED_POOL";
        case VK_ERROR_OUT_OF_POOL_MEMORY: return "VK_ERROR_OUT_OF_POOL_MEMORY";
        // Codes not listed here, extension results included, print as their number after "VkResult
        // ".
        default: return "VkResult " + std::to_string(static_cast<int>(result));
    }
}

std::string failure_cause(std::string_view what, VkResult result) {
    // For example, ("creating korvel-blit-pipeline", VK_ERROR_DEVICE_LOST) gives "creating
    // korvel-blit-pipeline returned VK_ERROR_DEVICE_LOST".
    return std::string(what) + " returned " + result_name(result);
}

std::unexpected<RenderError> gpu_failure(std::string_view what, VkResult result) {
    // Returned as std::unexpected so that functions returning RenderResult or RenderStatus can
    // return it directly.
    return std::unexpected(RenderError{render_error::GpuOperationFailed{failure_cause(what, result)}});
}

}  // namespace korvel::vulkan
