#pragma once
// Turning failed Vulkan calls into renderer errors.
#include "render/vulkan/vulkan_api.hpp"

#include <string>
#include <string_view>

#include "render/render_error.hpp"

namespace korvel::vulkan {

std::string result_name(VkResult result);

// "<what> returned VK_ERROR_...": the cause text carried by the error variants.
std::string failure_cause(std::string_view what, VkResult result);

std::unexpected<RenderError> gpu_failure(std::string_view what, VkResult result);

}  // namespace korvel::vulkan
