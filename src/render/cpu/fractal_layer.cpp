#include "render/cpu/fractal_layer.hpp"

#include <algorithm>

namespace korvel::cpu {
namespace {

using Lanes = float __attribute__((vector_size(32)));
using Mask = std::int32_t __attribute__((vector_size(32)));

// Iterations between two questions whether to stop: a few microseconds of work.
constexpr std::uint32_t kStepsBetweenStopChecks = 4096;

struct RowView {
    float p0, p1;     // cx, cy (Mandelbrot) or c_re, c_im (Julia)
    bool mandelbrot;
    float aspect, zoom, target_width;
    float v_top, v_bottom;  // uv.v of the row's upper and lower sub-rows
    std::uint32_t max_iter;
};

// The escape counts of the four samples of every output pixel of a row (counts[4 * col + k]
// for sub-pixel k: top-left, top-right, bottom-left, bottom-right), as the shader iterates
// (z = z² + c, stopping once |z|² > 4), capped at max_iter. Two pixels at a time; false when
// stopped early. Built for 8-lane vector units and for plain x86-64, chosen when loaded.
__attribute__((target_clones("avx2", "default"))) bool escape_row(const RowView& view, int width,
                                                                   std::int32_t* counts, const StopQuery& stop) {
    // The eight samples of two neighbouring pixels, in target pixels from the first one's corner.
    const Lanes offset_x{0.5f, 1.5f, 0.5f, 1.5f, 2.5f, 3.5f, 2.5f, 3.5f};
    const Lanes v{view.v_top, view.v_top, view.v_bottom, view.v_bottom,
                  view.v_top, view.v_top, view.v_bottom, view.v_bottom};
    const Lanes plane_y = (v - 0.5f) * 2.0f / view.zoom;
    for (int col = 0; col < width; col += 2) {
        const Lanes u = (static_cast<float>(2 * col) + offset_x) / view.target_width;
        const Lanes plane_x = (u - 0.5f) * 2.0f * view.aspect / view.zoom;
        Lanes zx, zy, cx, cy;
        if (view.mandelbrot) {
            zx = Lanes{};
            zy = Lanes{};
            cx = plane_x + view.p0;
            cy = plane_y + view.p1;
        } else {
            zx = plane_x;
            zy = plane_y;
            cx = Lanes{} + view.p0;
            cy = Lanes{} + view.p1;
        }
        Mask result{};
        Mask active = Mask{} - 1;
        std::uint32_t step = 0;
        for (; step < view.max_iter; ++step) {
            const Lanes next_x = zx * zx - zy * zy + cx;
            const Lanes next_y = 2.0f * zx * zy + cy;
            // Finished samples keep their last value, so they never overflow.
            zx = active ? next_x : zx;
            zy = active ? next_y : zy;
            const Mask escaped = active & (zx * zx + zy * zy > 4.0f);
            result = escaped ? Mask{} + static_cast<std::int32_t>(step) : result;
            active &= ~escaped;
            bool any = false;
            for (int k = 0; k < 8; ++k) any |= active[k] != 0;
            if (!any) break;
            if (step % kStepsBetweenStopChecks == kStepsBetweenStopChecks - 1 && stop()) return false;
        }
        result = active ? Mask{} + static_cast<std::int32_t>(step) : result;
        for (int k = 0; k < 8; ++k) counts[4 * col + k] = result[k];
    }
    return true;
}

}  // namespace

void draw_fractal_layer(const FractalItem& item, BandCanvas& canvas, const PixelMapping& mapping,
                        FractalScratch& scratch, const StopQuery& stop) {
    const float target_width = 2.0f * static_cast<float>(mapping.width);
    const float target_height = 2.0f * static_cast<float>(mapping.height);
    const int width = static_cast<int>(mapping.width);
    const Linear color_a = linear_of(item.color_a), color_b = linear_of(item.color_b);
    RowView view{item.p0, item.p1, item.kind == 0, target_width / std::max(target_height, 1.0f), item.zoom,
                 target_width, 0.0f, 0.0f, item.max_iter};
    const StoredPrecision stored;
    for (int row = canvas.top(); row < canvas.top() + canvas.rows(); ++row) {
        // uv runs from (0, 0) at the bottom-left corner of the frame to (1, 1) at the top-right.
        view.v_top = 1.0f - (static_cast<float>(2 * row) + 0.5f) / target_height;
        view.v_bottom = 1.0f - (static_cast<float>(2 * row) + 1.5f) / target_height;
        if (!escape_row(view, width, scratch.counts.data(), stop)) return;
        Linear* pixels = canvas.row_to_draw(row, 0, width);
        for (int col = 0; col < width; ++col) {
            Linear sum{0, 0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                const auto iter = static_cast<std::uint32_t>(scratch.counts[4 * col + k]);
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
