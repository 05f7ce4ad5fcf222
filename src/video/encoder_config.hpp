#pragma once
#include <cstddef>
#include <cstdint>

namespace korvel {

// The frames of one video: every frame is width x height x 4 bytes of RGBA.
struct EncoderConfig {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t fps = 0;
};

inline std::size_t frame_byte_count(const EncoderConfig& config) {
    return std::size_t{config.width} * config.height * 4;
}

}  // namespace korvel
