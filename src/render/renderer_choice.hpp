#pragma once
// The backend a render call uses, from the environment variable KORVEL_RENDERER.
#include "engine/error.hpp"
#include "render/renderer.hpp"

namespace korvel {

// Unset means "auto"; "auto", "vulkan" and "cpu" are accepted; anything else is a ValueError
// naming them.
Result<RendererChoice> renderer_choice_from_environment();

// The setting's name: "auto", "vulkan" or "cpu".
std::string_view renderer_choice_name(RendererChoice choice);

}  // namespace korvel
