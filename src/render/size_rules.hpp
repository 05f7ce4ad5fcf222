#pragma once
// Which output sizes a renderer accepts, and the row layout of its readback.
#include <cstdint>

#include "render/render_error.hpp"

namespace korvel {

// The largest 2D texture side under the default device limits. The targets are drawn at twice
// the output size, so this allows at most 4096 x 4096 output pixels on any device.
inline constexpr std::uint32_t kDefaultMaxTextureSide = 8192;

// Cheap checks before any GPU work.
RenderStatus check_requested_size(std::uint32_t width, std::uint32_t height);

// Once the device is known: the double-size targets must fit its largest texture side,
// which is never taken above the default limit.
RenderStatus check_targets_fit(std::uint32_t width, std::uint32_t height, std::uint32_t device_max_side);

// 4 * width rounded up to a multiple of 256, the row alignment of texture-to-buffer copies.
// Only for widths that passed the checks above.
std::uint32_t padded_bytes_per_row(std::uint32_t width);

}  // namespace korvel
