#include "text/text_quad.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace korvel::text {
namespace {

// Bitmap pixels to scene units: the double-size target has 2m pixels across 2 scene units.
float scene_length(std::uint64_t pixels, std::uint32_t shorter_side) {
    return static_cast<float>(pixels) * 2.0f / (2.0f * static_cast<float>(shorter_side));
}

// Texels [first, first + count) of a bitmap row or column `texels` long whose edge lies at
// target pixel `edge` (texel i covers edge + i .. edge + i + 1), cut to what the target's `side`
// pixels show, with one texel to spare at each end against rounding in the GPU's position
// arithmetic. At most `max_count` texels.
std::pair<std::uint32_t, std::uint32_t> visible_texels(double edge, double side, std::uint32_t texels,
                                                       std::uint32_t max_count) {
    const double first = std::clamp(std::floor(-edge) - 1.0, 0.0, static_cast<double>(texels));
    const double end = std::clamp(std::ceil(side - edge) + 1.0, first, static_cast<double>(texels));
    return {static_cast<std::uint32_t>(first), std::min(static_cast<std::uint32_t>(end - first), max_count)};
}

}  // namespace

PixelWindow visible_window(Point top_left, std::uint32_t width, std::uint32_t height, OutputSize output,
                           std::uint32_t max_side) {
    const double m = std::min(output.width, output.height);
    // Target pixels: a scene unit spans m of them, the origin is the centre and rows grow downwards.
    const double left = top_left.x * m + output.width;
    const double top = output.height - top_left.y * m;
    if (!std::isfinite(left) || !std::isfinite(top)) return {};
    const auto [x, w] = visible_texels(left, 2.0 * output.width, width, max_side);
    const auto [y, h] = visible_texels(top, 2.0 * output.height, height, max_side);
    return {x, y, w, h};
}

float pixel_height(float size, std::uint32_t shorter_side) {
    return size * (2.0f * static_cast<float>(shorter_side)) * 0.5f;
}

Point quad_top_left(float x, float y, std::uint8_t anchor, std::uint32_t width, std::uint32_t height,
                    std::uint32_t shorter_side) {
    const float a = scene_length(width, shorter_side);
    const float b = scene_length(height, shorter_side);
    switch (static_cast<Anchor>(anchor)) {
        case Anchor::TopLeft: return {x, y};
        case Anchor::TopRight: return {x - a, y};
        case Anchor::BottomLeft: return {x, y + b};
        case Anchor::BottomRight: return {x - a, y + b};
        case Anchor::Center: break;
    }
    return {x - a / 2.0f, y + b / 2.0f};
}

TextQuad window_quad(Point top_left, const PixelWindow& window, std::uint32_t shorter_side) {
    const float left = top_left.x + scene_length(window.left, shorter_side);
    const float right = top_left.x + scene_length(std::uint64_t{window.left} + window.width, shorter_side);
    const float top = top_left.y - scene_length(window.top, shorter_side);
    const float bottom = top_left.y - scene_length(std::uint64_t{window.top} + window.height, shorter_side);
    return {{
        {left, top, 0.0f, 0.0f},
        {right, top, 1.0f, 0.0f},
        {right, bottom, 1.0f, 1.0f},
        {left, bottom, 0.0f, 1.0f},
    }};
}

TextQuad place_text_quad(float x, float y, std::uint8_t anchor, std::uint32_t width, std::uint32_t height,
                         std::uint32_t shorter_side) {
    return window_quad(quad_top_left(x, y, anchor, width, height, shorter_side), {0, 0, width, height}, shorter_side);
}

}  // namespace korvel::text
