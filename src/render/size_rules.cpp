/*
 * Size bounds a renderer checks before and after it picks a device, and the padded row length its
 * readback buffer uses.
 */
#include "render/size_rules.hpp"

#include <algorithm>

namespace korvel {
namespace {

std::unexpected<RenderError> invalid(std::uint32_t width, std::uint32_t height) {
    return std::unexpected(RenderError{render_error::InvalidDimensions{width, height}});
}

}  // namespace

RenderStatus check_requested_size(std::uint32_t width, std::uint32_t height) {
    // Rejects zero sides and sides far beyond any texture limit before a device is opened.
    if (width == 0 || height == 0 || width >= (1u << 30) || height >= (1u << 31)) {
        return invalid(width, height);
    }
    return {};
}

RenderStatus check_targets_fit(std::uint32_t width, std::uint32_t height, std::uint32_t device_max_side) {
    const std::uint64_t max_side = std::min(device_max_side, kDefaultMaxTextureSide);
    // 2ull keeps the doubling from wrapping; with a 16384 device limit, max_side is 8192, so width
    // 4096 passes and 4097 fails.
    if (2ull * width > max_side || 2ull * height > max_side) {
        return invalid(width, height);
    }
    return {};
}

// Example: width 100 gives 400 bytes, rounded up to 512.
std::uint32_t padded_bytes_per_row(std::uint32_t width) { return (4 * width + 255) / 256 * 256; }

}  // namespace korvel
