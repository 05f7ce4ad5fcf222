#pragma once
// The renderer's error values; display_text gives each its fixed message.
#include <cstdint>
#include <expected>
#include <string>
#include <variant>

namespace korvel {

namespace render_error {

// Zero, or more than the render targets may hold on the device.
struct InvalidDimensions {
    std::uint32_t width;
    std::uint32_t height;
};
struct AdapterUnavailable {};
struct DeviceCreationFailed {
    std::string cause;
};
struct MapAsyncFailed {
    std::string cause;
};
struct ReadbackChannelClosed {};
// Any other GPU call that failed (out of memory while creating targets or growing mesh buffers).
struct GpuOperationFailed {
    std::string cause;
};
// The caller's interrupt check said stop while the frame was drawn.
struct Interrupted {};

}  // namespace render_error

using RenderError =
    std::variant<render_error::InvalidDimensions, render_error::AdapterUnavailable, render_error::DeviceCreationFailed,
                 render_error::MapAsyncFailed, render_error::ReadbackChannelClosed, render_error::GpuOperationFailed,
                 render_error::Interrupted>;

template <class T>
using RenderResult = std::expected<T, RenderError>;
using RenderStatus = std::expected<void, RenderError>;

std::string display_text(const RenderError& error);

}  // namespace korvel
