#pragma once
// The renderer contract: a background colour and a draw list in, width x height x 4
// sRGB-encoded RGBA bytes out (rows from the top, no gaps). Backends differ only behind it.
#include <cstdint>
#include <expected>
#include <memory>
#include <span>

#include "draw/draw_item.hpp"
#include "engine/color.hpp"
#include "os/interrupt.hpp"
#include "render/render_error.hpp"

namespace korvel {

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual std::uint32_t width() const = 0;
    virtual std::uint32_t height() const = 0;
    // `out` must hold width * height * 4 bytes. A heavy frame asks `interrupted` every ~50 ms and,
    // when it says stop, ends early with Interrupted (the bytes then hold no whole frame).
    virtual RenderStatus render_frame(const Color& background, const DrawList& items, std::span<std::uint8_t> out,
                                      const InterruptCheck& interrupted) = 0;
    // The form in which this backend takes even-odd fills: a GPU draws triangles; the CPU
    // backend sums coverage along the fill's edges and needs no tessellation.
    virtual MeshForm fill_form() const { return MeshForm::Triangles; }
};

// Which backend draws: a hardware GPU when there is one, else the CPU (Auto); any Vulkan
// device, a software one included (Vulkan); or the CPU.
enum class RendererChoice { Auto, Vulkan, Cpu };

// Creates the renderer of `choice` for one render call.
RenderResult<std::unique_ptr<Renderer>> create_renderer(RendererChoice choice, std::uint32_t width,
                                                        std::uint32_t height);

// The Vulkan backend on the most preferred device; with `hardware_only`, software devices do
// not count. No device: AdapterUnavailable.
RenderResult<std::unique_ptr<Renderer>> create_vulkan_renderer(std::uint32_t width, std::uint32_t height,
                                                               bool hardware_only);

}  // namespace korvel
