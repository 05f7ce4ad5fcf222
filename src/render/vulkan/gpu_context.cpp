/*
 * Creates the Vulkan instance, picks a physical device, and creates a logical device with one
 * queue from a graphics-capable family. create_gpu_context loads Vulkan first. It enables debug
 * utils on the instance only when the instance offers them, then chooses the device through
 * choose_physical_device. Each handle is stored in the GpuContext as soon as it exists. If a later
 * step fails and returns early, the destructor releases what was already made, destroying the
 * device before the instance.
 */
#include "render/vulkan/gpu_context.hpp"

#include <cstring>
#include <optional>
#include <vector>

#include "render/vulkan/labels.hpp"
#include "render/vulkan/vk_result.hpp"

namespace korvel::vulkan {
namespace {

// The instance asks for this version, and any physical device reporting a lower apiVersion is
// skipped.
constexpr std::uint32_t kApiVersion = VK_API_VERSION_1_1;

std::unexpected<RenderError> adapter_unavailable() {
    return std::unexpected(RenderError{render_error::AdapterUnavailable{}});
}

// Uses the usual two calls: the first gets the count and the second fills a vector of that size.
bool instance_offers(const char* extension) {
    std::uint32_t count = 0;
    vkEnumerateInstanceExtensionProperties(nullptr, &count, nullptr);
    std::vector<VkExtensionProperties> offered(count);
    vkEnumerateInstanceExtensionProperties(nullptr, &count, offered.data());
    for (const VkExtensionProperties& e : offered) {
        if (std::strcmp(e.extensionName, extension) == 0) return true;
    }
    return false;
}

// Returns the first family with the graphics bit. A device with no such family returns nullopt and
// is never chosen.
std::optional<std::uint32_t> graphics_queue_family(VkPhysicalDevice device) {
    std::uint32_t count = 0;
    vkGetPhysicalDeviceQueueFamilyProperties(device, &count, nullptr);
    std::vector<VkQueueFamilyProperties> families(count);
    vkGetPhysicalDeviceQueueFamilyProperties(device, &count, families.data());
    for (std::uint32_t i = 0; i < count; ++i) {
        if (families[i].queueFlags & VK_QUEUE_GRAPHICS_BIT) return i;
    }
    return std::nullopt;
}

// The rank of the last hardware device type.
constexpr int kLastHardwareRank = 2;

// Fills the physical device, its properties and queue family; false when none is usable.
bool choose_physical_device(GpuContext& gpu, bool hardware_only) {
    std::uint32_t count = 0;
    vkEnumeratePhysicalDevices(gpu.instance, &count, nullptr);
    std::vector<VkPhysicalDevice> devices(count);
    vkEnumeratePhysicalDevices(gpu.instance, &count, devices.data());
    // A device replaces the current choice only when its rank is strictly lower, so among equal
    // ranks the first one enumerated wins. Example: integrated (1), discrete (0) and discrete (0)
    // in that order select the second device.
    std::optional<int> best_rank;
    for (VkPhysicalDevice device : devices) {
        VkPhysicalDeviceProperties properties;
        vkGetPhysicalDeviceProperties(device, &properties);
        const std::optional<std::uint32_t> family = graphics_queue_family(device);
        const int rank = device_type_rank(properties.deviceType);
        if (properties.apiVersion < kApiVersion || !family || (best_rank && rank >= *best_rank)) continue;
        // With hardware_only, CPU devices (rank 3) and other types (rank 4) are skipped.
        if (hardware_only && rank > kLastHardwareRank) continue;
        best_rank = rank;
        gpu.physical_device = device;
        gpu.properties = properties;
        gpu.queue_family = *family;
    }
    // Returns false when no device passed the checks, which includes the case of no devices at
    // all.
    return best_rank.has_value();
}

}  // namespace

// The device is destroyed before the instance that created it. Null handles are skipped, so a
// context that was only partly built is torn down correctly.
GpuContext::~GpuContext() {
    if (device != VK_NULL_HANDLE) vkDestroyDevice(device, nullptr);
    if (instance != VK_NULL_HANDLE) vkDestroyInstance(instance, nullptr);
}

// Lower ranks are preferred, and any type not listed here ranks last at 4.
int device_type_rank(VkPhysicalDeviceType type) {
    switch (type) {
        case VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU: return 0;
        case VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU: return 1;
        case VK_PHYSICAL_DEVICE_TYPE_VIRTUAL_GPU: return 2;
        case VK_PHYSICAL_DEVICE_TYPE_CPU: return 3;
        default: return 4;
    }
}

RenderResult<std::unique_ptr<GpuContext>> create_gpu_context(bool hardware_only) {
    if (!load_vulkan()) return adapter_unavailable();
    auto gpu = std::make_unique<GpuContext>();

    const char* debug_utils = VK_EXT_DEBUG_UTILS_EXTENSION_NAME;
    const bool with_labels = instance_offers(debug_utils);
    VkApplicationInfo app{VK_STRUCTURE_TYPE_APPLICATION_INFO};
    app.pApplicationName = "korvel";
    app.apiVersion = kApiVersion;
    VkInstanceCreateInfo instance_info{VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO};
    instance_info.pApplicationInfo = &app;
    // The name pointer is always set. With a count of 0 it is not read, so the extension stays
    // disabled when the instance does not offer it.
    instance_info.enabledExtensionCount = with_labels ? 1 : 0;
    instance_info.ppEnabledExtensionNames = &debug_utils;
    VkInstance instance = VK_NULL_HANDLE;
    if (vkCreateInstance(&instance_info, nullptr, &instance) != VK_SUCCESS) return adapter_unavailable();
    gpu->instance = instance;
    if (with_labels) {
        // Without labels this stays null, and set_object_label then returns without doing
        // anything.
        gpu->set_object_name = reinterpret_cast<PFN_vkSetDebugUtilsObjectNameEXT>(
            vkGetInstanceProcAddr(instance, "vkSetDebugUtilsObjectNameEXT"));
    }

    // The instance is already stored, so when no device qualifies the destructor still destroys
    // it.
    if (!choose_physical_device(*gpu, hardware_only)) return adapter_unavailable();
    vkGetPhysicalDeviceMemoryProperties(gpu->physical_device, &gpu->memory_properties);

    const float priority = 1.0f;
    VkDeviceQueueCreateInfo queue_info{VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO};
    queue_info.queueFamilyIndex = gpu->queue_family;
    queue_info.queueCount = 1;
    queue_info.pQueuePriorities = &priority;
    VkDeviceCreateInfo device_info{VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO};
    device_info.queueCreateInfoCount = 1;
    device_info.pQueueCreateInfos = &queue_info;
    VkDevice device = VK_NULL_HANDLE;
    // A device creation failure gets its own error carrying the call's result, unlike the earlier
    // steps, which all report AdapterUnavailable.
    if (const VkResult result = vkCreateDevice(gpu->physical_device, &device_info, nullptr, &device);
        result != VK_SUCCESS) {
        return std::unexpected(RenderError{render_error::DeviceCreationFailed{failure_cause("vkCreateDevice", result)}});
    }
    gpu->device = device;
    // Index 0 is the single queue requested in queue_info.
    vkGetDeviceQueue(device, gpu->queue_family, 0, &gpu->queue);
    set_label(*gpu, device, "korvel-offscreen-device");
    set_label(*gpu, gpu->queue, "korvel-offscreen-queue");
    return gpu;
}

}  // namespace korvel::vulkan
