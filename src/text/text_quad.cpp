#include "text/text_quad.hpp"

namespace korvel::text {
namespace {

// Bitmap pixels to scene units: the double-size target has 2m pixels across 2 scene units.
float scene_length(std::uint64_t pixels, std::uint32_t shorter_side) {
    return static_cast<float>(pixels) * 2.0f / (2.0f * static_cast<float>(shorter_side));
}

}  // namespace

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
