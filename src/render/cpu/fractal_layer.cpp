#include "render/cpu/fractal_layer.hpp"

#include <algorithm>
#include <bit>

namespace korvel::cpu {
namespace {

using Lanes = float __attribute__((vector_size(32)));
using Mask = std::int32_t __attribute__((vector_size(32)));

// Iterations between two questions whether to stop: a few microseconds of work.
constexpr std::uint32_t kStepsBetweenStopChecks = 4096;

// Independent groups of eight samples iterated together: one group's multiply-add chain waits
// on its own results, so interleaving several keeps the vector unit busy.
constexpr int kGroups = 4;

// Iterations between two looks at whether any sample still runs.
constexpr std::uint32_t kStepsBetweenEscapeChecks = 4;

struct RowView {
    float p0, p1;     // cx, cy (Mandelbrot) or c_re, c_im (Julia)
    bool mandelbrot;
    float aspect, zoom, target_width;
    float v_top, v_bottom;  // uv.v of the row's upper and lower sub-rows
    std::uint32_t max_iter;
};

// Eight samples iterated together: z, its squared parts (reused by the next step), c, whether
// each sample still runs and how many steps it has survived.
struct Group {
    Lanes zx, zy, xx, yy, cx, cy;
    Mask active, count;
};

// Whether any lane of any group still runs.
inline bool any_active(const Group (&groups)[kGroups]) {
    using Words = std::uint64_t __attribute__((vector_size(32)));
    Mask all = groups[0].active;
    for (int g = 1; g < kGroups; ++g) all |= groups[g].active;
    const Words words = std::bit_cast<Words>(all);
    return (words[0] | words[1] | words[2] | words[3]) != 0;
}

// The escape counts of the four samples of every output pixel of a row (counts[4 * col + k]
// for sub-pixel k: top-left, top-right, bottom-left, bottom-right), as the shader iterates
// (z = z² + c, stopping once |z|² > 4), capped at max_iter. A finished sample is iterated on
// while others of its group run, but it no longer counts, so its count stays the step at which
// it escaped. Every operation rounds as the shader's does: x² - y² + cx, 2x·y + cy, x² + y².
// False when stopped early. Built for vector units with 32 registers (all groups held in them),
// with 16, and for plain x86-64, chosen when loaded.
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default"))) bool escape_row(const RowView& view, int width,
                                                                                    std::int32_t* counts,
                                                                                    const StopQuery& stop) {
    // The eight samples of two neighbouring pixels, in target pixels from the first one's corner.
    const Lanes offset_x{0.5f, 1.5f, 0.5f, 1.5f, 2.5f, 3.5f, 2.5f, 3.5f};
    const Lanes v{view.v_top, view.v_top, view.v_bottom, view.v_bottom,
                  view.v_top, view.v_top, view.v_bottom, view.v_bottom};
    const Lanes plane_y = (v - 0.5f) * 2.0f / view.zoom;
    for (int first = 0; first < width; first += 2 * kGroups) {
        Group groups[kGroups];
        for (int g = 0; g < kGroups; ++g) {
            Group& group = groups[g];
            const Lanes u = (static_cast<float>(2 * (first + 2 * g)) + offset_x) / view.target_width;
            const Lanes plane_x = (u - 0.5f) * 2.0f * view.aspect / view.zoom;
            if (view.mandelbrot) {
                group.zx = Lanes{};
                group.zy = Lanes{};
                group.cx = plane_x + view.p0;
                group.cy = plane_y + view.p1;
            } else {
                group.zx = plane_x;
                group.zy = plane_y;
                group.cx = Lanes{} + view.p0;
                group.cy = Lanes{} + view.p1;
            }
            group.xx = group.zx * group.zx;
            group.yy = group.zy * group.zy;
            group.active = Mask{} - 1;
            group.count = Mask{};
        }
        for (std::uint32_t step = 0; step < view.max_iter; ++step) {
#pragma GCC unroll 4
            for (int g = 0; g < kGroups; ++g) {
                Group& group = groups[g];
                group.zy = 2.0f * group.zx * group.zy + group.cy;
                group.zx = group.xx - group.yy + group.cx;
                group.xx = group.zx * group.zx;
                group.yy = group.zy * group.zy;
                group.active &= ~(group.xx + group.yy > 4.0f);
                group.count -= group.active;  // a running lane is -1
            }
            if (step % kStepsBetweenEscapeChecks == 0 && !any_active(groups)) break;
            if (step % kStepsBetweenStopChecks == kStepsBetweenStopChecks - 1 && stop()) return false;
        }
        for (int g = 0; g < kGroups; ++g) {
            for (int k = 0; k < 8; ++k) counts[4 * (first + 2 * g) + k] = groups[g].count[k];
        }
    }
    return true;
}

// The premultiplied colour of a sample that escaped at `iter` (max_iter: never).
Linear sample_colour(const FractalItem& item, Linear color_a, Linear color_b, std::uint32_t iter) {
    Linear colour = color_a;
    if (iter < item.max_iter) {
        const float t = static_cast<float>(iter) / static_cast<float>(item.max_iter);
        colour = color_a * (1.0f - t) + color_b * t;
    }
    // The target holds values in [0, 1]: the shader's alpha is clamped before blending.
    const float alpha = std::clamp(colour[3] * item.alpha, 0.0f, 1.0f);
    colour *= alpha;
    colour[3] = alpha;
    return colour;
}

}  // namespace

void draw_fractal_layer(const FractalItem& item, BandCanvas& canvas, const PixelMapping& mapping,
                        FractalScratch& scratch, const StopQuery& stop) {
    const float target_width = 2.0f * static_cast<float>(mapping.width);
    const float target_height = 2.0f * static_cast<float>(mapping.height);
    const int width = static_cast<int>(mapping.width);
    const Linear color_a = linear_of(item.color_a), color_b = linear_of(item.color_b);
    // Every count's colour once, unless there are more counts than a band has samples.
    const bool by_table = item.max_iter < static_cast<std::uint32_t>(4 * width * canvas.rows());
    if (by_table) {
        scratch.colours.resize(std::size_t{item.max_iter} + 1);
        for (std::uint32_t iter = 0; iter <= item.max_iter; ++iter) {
            scratch.colours[iter] = sample_colour(item, color_a, color_b, iter);
        }
    }
    RowView view{item.p0, item.p1, item.kind == 0, target_width / std::max(target_height, 1.0f), item.zoom,
                 target_width, 0.0f, 0.0f, item.max_iter};
    const PixelCodec codec;
    for (int row = canvas.top(); row < canvas.top() + canvas.rows(); ++row) {
        // uv runs from (0, 0) at the bottom-left corner of the frame to (1, 1) at the top-right.
        view.v_top = 1.0f - (static_cast<float>(2 * row) + 0.5f) / target_height;
        view.v_bottom = 1.0f - (static_cast<float>(2 * row) + 1.5f) / target_height;
        if (!escape_row(view, width, scratch.counts.data(), stop)) return;
        StoredPixel* pixels = canvas.row(row);
        for (int col = 0; col < width; ++col) {
            Linear sum{0, 0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                const auto iter = static_cast<std::uint32_t>(scratch.counts[4 * col + k]);
                sum += by_table ? scratch.colours[iter] : sample_colour(item, color_a, color_b, iter);
            }
            sum *= 0.25f;
            blend_weighted(pixels[col], sum, sum[3], codec);
        }
    }
}

}  // namespace korvel::cpu
