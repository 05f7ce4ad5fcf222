#include "render/cpu/fractal_layer.hpp"

#include <algorithm>

namespace korvel::cpu {
namespace {

using Mask = std::int32_t __attribute__((vector_size(16)));

// Escape counts of four points at once: c = (cx, cy) and z from (zx, zy), as the shader
// iterates (z = z² + c, stopping once |z|² > 4), capped at max_iter.
Mask escape_counts(Linear zx, Linear zy, Linear cx, Linear cy, std::uint32_t max_iter) {
    Mask counts{0, 0, 0, 0};
    Mask active{-1, -1, -1, -1};
    std::uint32_t step = 0;
    for (; step < max_iter; ++step) {
        const Linear next_x = zx * zx - zy * zy + cx;
        const Linear next_y = 2.0f * zx * zy + cy;
        // Finished points keep their last value, so they never overflow.
        zx = active ? next_x : zx;
        zy = active ? next_y : zy;
        const Mask escaped = active & (zx * zx + zy * zy > 4.0f);
        counts = escaped ? Mask{} + static_cast<std::int32_t>(step) : counts;
        active &= ~escaped;
        if (!(active[0] | active[1] | active[2] | active[3])) return counts;
    }
    return active ? Mask{} + static_cast<std::int32_t>(step) : counts;
}

}  // namespace

void draw_fractal_layer(const FractalItem& item, BandCanvas& canvas, const PixelMapping& mapping) {
    const float target_width = 2.0f * static_cast<float>(mapping.width);
    const float target_height = 2.0f * static_cast<float>(mapping.height);
    const float aspect = target_width / std::max(target_height, 1.0f);
    const bool mandelbrot = item.kind == 0;
    const Linear color_a = linear_of(item.color_a), color_b = linear_of(item.color_b);
    const int width = static_cast<int>(mapping.width);
    // The four sub-pixel centres of an output pixel, in target pixels from its corner.
    const Linear offset_x{0.5f, 1.5f, 0.5f, 1.5f}, offset_y{0.5f, 0.5f, 1.5f, 1.5f};
    const StoredPrecision stored;
    for (int row = canvas.top(); row < canvas.top() + canvas.rows(); ++row) {
        Linear* pixels = canvas.row_to_draw(row, 0, width);
        // uv runs from (0, 0) at the bottom-left corner of the frame to (1, 1) at the top-right.
        const Linear v = 1.0f - (static_cast<float>(2 * row) + offset_y) / target_height;
        const Linear plane_y = (v - 0.5f) * 2.0f / item.zoom;
        for (int col = 0; col < width; ++col) {
            const Linear u = (static_cast<float>(2 * col) + offset_x) / target_width;
            const Linear plane_x = (u - 0.5f) * 2.0f * aspect / item.zoom;
            const Mask counts =
                mandelbrot ? escape_counts(Linear{}, Linear{}, plane_x + item.p0, plane_y + item.p1,
                                           item.max_iter)
                           : escape_counts(plane_x, plane_y, Linear{} + item.p0, Linear{} + item.p1, item.max_iter);
            Linear sum{0, 0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                const auto iter = static_cast<std::uint32_t>(counts[k]);
                Linear colour = color_a;
                if (iter < item.max_iter) {
                    const float t = static_cast<float>(iter) / static_cast<float>(item.max_iter);
                    colour = color_a * (1.0f - t) + color_b * t;
                }
                // The target holds values in [0, 1]: the shader's alpha is clamped before blending.
                const float alpha = std::clamp(colour[3] * item.alpha, 0.0f, 1.0f);
                colour *= alpha;
                colour[3] = alpha;
                sum += colour;
            }
            sum *= 0.25f;
            blend_weighted(pixels[col], sum, sum[3], stored);
        }
    }
}

}  // namespace korvel::cpu
