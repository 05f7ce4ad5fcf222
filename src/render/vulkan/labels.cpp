#include "render/vulkan/labels.hpp"

namespace korvel::vulkan {

void set_object_label(const GpuContext& gpu, VkObjectType type, std::uint64_t handle, const std::string& label) {
    if (gpu.set_object_name == nullptr) return;
    VkDebugUtilsObjectNameInfoEXT info{VK_STRUCTURE_TYPE_DEBUG_UTILS_OBJECT_NAME_INFO_EXT};
    info.objectType = type;
    info.objectHandle = handle;
    info.pObjectName = label.c_str();
    // A label that fails to attach changes nothing the renderer does.
    (void)gpu.set_object_name(gpu.device, &info);
}

}  // namespace korvel::vulkan
