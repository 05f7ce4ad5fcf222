#pragma once
// The renderer contract: a background colour and a draw list in, width x height x 4
// sRGB-encoded RGBA bytes out (rows from the top, no gaps). Backends differ only behind it.
#include <cstdint>
#include <expected>
#include <memory>
#include <span>

#include "draw/draw_item.hpp"
#include "engine/color.hpp"
#include "render/render_error.hpp"

namespace korvel {

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual std::uint32_t width() const = 0;
    virtual std::uint32_t height() const = 0;
    // `out` must hold width * height * 4 bytes.
    virtual std::expected<void, RenderError> render_frame(const Color& background, const DrawList& items,
                                                          std::span<std::uint8_t> out) = 0;
};

// Creates the renderer for one render call (the GPU backend).
std::expected<std::unique_ptr<Renderer>, RenderError> create_renderer(std::uint32_t width, std::uint32_t height);

}  // namespace korvel
