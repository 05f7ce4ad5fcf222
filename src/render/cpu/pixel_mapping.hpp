#pragma once
// Scene units to output pixels, as the GPU path maps them: clip position = scene position x
// (m / width, m / height) with m the shorter side, then the viewport; rows grow downwards.
#include <algorithm>
#include <cstdint>

namespace korvel::cpu {

struct PixelMapping {
    std::uint32_t width, height;
    float scale_x, scale_y;    // m / width, m / height
    float half_width, half_height;

    static PixelMapping of(std::uint32_t width, std::uint32_t height) {
        const float shorter = static_cast<float>(std::min(width, height));
        return {width,
                height,
                shorter / static_cast<float>(width),
                shorter / static_cast<float>(height),
                0.5f * static_cast<float>(width),
                0.5f * static_cast<float>(height)};
    }

    float x(float scene_x) const { return (scene_x * scale_x + 1.0f) * half_width; }
    float y(float scene_y) const { return (1.0f - scene_y * scale_y) * half_height; }
};

}  // namespace korvel::cpu
