#include "render/vulkan/vulkan_api.hpp"

#include <dlfcn.h>

#include <mutex>

namespace korvel::vulkan {

#define KORVEL_DEFINE_VULKAN_FUNCTION(name) PFN_##name name = nullptr;
KORVEL_VULKAN_FUNCTIONS(KORVEL_DEFINE_VULKAN_FUNCTION)
#undef KORVEL_DEFINE_VULKAN_FUNCTION

namespace {

bool load_functions() {
    // Kept open for the life of the process: the functions may be called until it ends.
    void* library = ::dlopen("libvulkan.so.1", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return false;
    bool complete = true;
    // The loader exports every core function; extensions go through vkGetInstanceProcAddr.
#define KORVEL_LOAD_VULKAN_FUNCTION(name)                                  \
    name = reinterpret_cast<PFN_##name>(::dlsym(library, #name));          \
    complete = complete && name != nullptr;
    KORVEL_VULKAN_FUNCTIONS(KORVEL_LOAD_VULKAN_FUNCTION)
#undef KORVEL_LOAD_VULKAN_FUNCTION
    return complete;
}

}  // namespace

bool load_vulkan() {
    static std::once_flag once;
    static bool loaded = false;
    std::call_once(once, [] { loaded = load_functions(); });
    return loaded;
}

}  // namespace korvel::vulkan
