#pragma once
// Where a text bitmap goes in the scene: one quad whose texels map one-to-one onto pixels of
// the renderer's double-size target, in which a scene unit spans m pixels (m = the shorter
// output side).
#include <array>
#include <cstdint>

#include "engine/shape_record.hpp"
#include "text/text_bitmap.hpp"

namespace korvel::text {

// A quad corner: position in scene units, then texture coordinate (0, 0 at the bitmap's top-left).
struct QuadVertex {
    float x, y;
    float u, v;
};
static_assert(sizeof(QuadVertex) == 16);

// Top-left, top-right, bottom-right, bottom-left; drawn with indices 0 1 2 0 2 3.
using TextQuad = std::array<QuadVertex, 4>;

// The pixel height at which a text of `size` scene units (ascender to descender) is rasterised.
float pixel_height(float size, std::uint32_t shorter_side);

// The scene position of the top-left corner of a width x height bitmap placed at (x, y) by
// `anchor` (see Anchor; an unknown value centres it). Scene y grows upwards.
Point quad_top_left(float x, float y, std::uint8_t anchor, std::uint32_t width, std::uint32_t height,
                    std::uint32_t shorter_side);

// The quad that shows `window` of a bitmap whose top-left corner is at `top_left`, textured
// with exactly that window.
TextQuad window_quad(Point top_left, const PixelWindow& window, std::uint32_t shorter_side);

// The output size in pixels; the double-size target has twice as many each way.
struct OutputSize {
    std::uint32_t width, height;
};

// The part of a width x height bitmap with its top-left corner at `top_left` (scene units) that
// the double-size target can show, at most `max_side` texels each way; empty when it lies
// outside the frame. The linear filter reads the neighbours of the texels under the outermost
// target pixel centres, so one more texel at each end stays in.
PixelWindow visible_window(Point top_left, std::uint32_t width, std::uint32_t height, OutputSize output,
                           std::uint32_t max_side);

// The quad of a whole width x height bitmap placed at (x, y) by `anchor`.
TextQuad place_text_quad(float x, float y, std::uint8_t anchor, std::uint32_t width, std::uint32_t height,
                         std::uint32_t shorter_side);

}  // namespace korvel::text
