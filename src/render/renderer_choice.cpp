/*
 * Maps the KORVEL_RENDERER setting to a RendererChoice and back, and builds the backend a choice
 * names. A single name table serves both the parsing and the naming directions. create_renderer
 * goes straight to Vulkan or the CPU for an explicit choice; only Auto tries a hardware GPU first
 * and falls back.
 */
#include "render/renderer_choice.hpp"

#include <array>
#include <string_view>
#include <utility>

#include "engine/messages.hpp"
#include "os/environment.hpp"
#include "render/cpu/cpu_renderer.hpp"

namespace korvel {
namespace {

// One table for both directions, so a name accepted by the parser is always the one
// renderer_choice_name gives back.
constexpr std::array<std::pair<std::string_view, RendererChoice>, 3> kChoices{{
    {"auto", RendererChoice::Auto},
    {"vulkan", RendererChoice::Vulkan},
    {"cpu", RendererChoice::Cpu},
}};

}  // namespace

Result<RendererChoice> renderer_choice_from_environment() {
    const std::optional<std::string> value = korvel_setting("KORVEL_RENDERER");
    if (!value) return RendererChoice::Auto;
    for (const auto& [name, choice] : kChoices) {
        // An exact, case-sensitive match: "CPU" or " cpu" is rejected.
        if (name == *value) return choice;
    }
    return fail(ErrorKind::Value, invalid_setting("KORVEL_RENDERER", "\"auto\", \"vulkan\" or \"cpu\"", *value));
}

std::string_view renderer_choice_name(RendererChoice choice) {
    for (const auto& [name, listed] : kChoices) {
        if (listed == choice) return name;
    }
    // Reached only for a value not in the table.
    return {};
}

RenderResult<std::unique_ptr<Renderer>> create_renderer(RendererChoice choice, std::uint32_t width,
                                                        std::uint32_t height) {
    switch (choice) {
        case RendererChoice::Vulkan: return create_vulkan_renderer(width, height, false);
        case RendererChoice::Cpu: return create_cpu_renderer(width, height);
        case RendererChoice::Auto: break;
    }
    // Auto counts hardware devices only, so a software Vulkan device never wins over the CPU
    // backend.
    auto gpu = create_vulkan_renderer(width, height, true);
    // Only a missing adapter falls back; any other failure, such as InvalidDimensions or
    // DeviceCreationFailed, is returned as it is.
    if (!gpu && std::holds_alternative<render_error::AdapterUnavailable>(gpu.error())) {
        return create_cpu_renderer(width, height);
    }
    return gpu;
}

}  // namespace korvel
