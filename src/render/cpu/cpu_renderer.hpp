#pragma once
// The renderer for machines without a GPU.
#include <cstdint>
#include <memory>

#include "render/renderer.hpp"

namespace korvel {

// Accepts the sizes a GPU with the default limits accepts (at most 4096 x 4096).
RenderResult<std::unique_ptr<Renderer>> create_cpu_renderer(std::uint32_t width, std::uint32_t height);

}  // namespace korvel
