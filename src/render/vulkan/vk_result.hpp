#pragma once
// Turning failed Vulkan calls into renderer errors.
#include "render/vulkan/vulkan_api.hpp"

#include <string>
#include <string_view>
#include <utility>

#include "render/render_error.hpp"

namespace korvel::vulkan {

std::string result_name(VkResult result);

// "<what> returned VK_ERROR_...": the cause text carried by the error variants.
std::string failure_cause(std::string_view what, VkResult result);

std::unexpected<RenderError> gpu_failure(std::string_view what, VkResult result);

// Moves a created object into its place, or passes the creation error on.
template <class T>
RenderStatus place(T& member, RenderResult<T> created) {
    if (!created) return std::unexpected(created.error());
    member = std::move(*created);
    return {};
}

}  // namespace korvel::vulkan
