#include "render/cpu/text_layer.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "text/text_layout.hpp"
#include "text/text_quad.hpp"

namespace korvel::cpu {
namespace {

// Output pixels [first, end) whose target pixels may lie in [low, high) of the double grid,
// within `count` output pixels.
std::pair<int, int> output_range(float low, float high, int first_limit, int end_limit) {
    const float first = std::max(std::floor(low * 0.5f), static_cast<float>(first_limit));
    const float end = std::min(std::ceil(high * 0.5f), static_cast<float>(end_limit));
    if (!(first < end)) return {0, 0};
    return {static_cast<int>(first), static_cast<int>(end)};
}

// The texture read at texel position (tx, ty) with the linear filter, clamped to the edge:
// colour x alpha in r, g, b and alpha in a (bytes are linear values).
Linear sample(const text::TextBitmap& bitmap, float tx, float ty) {
    const float fx = std::floor(tx), fy = std::floor(ty);
    const float wx = tx - fx, wy = ty - fy;
    const int last_x = static_cast<int>(bitmap.width) - 1, last_y = static_cast<int>(bitmap.height) - 1;
    const int x0 = std::clamp(static_cast<int>(fx), 0, last_x), x1 = std::clamp(static_cast<int>(fx) + 1, 0, last_x);
    const int y0 = std::clamp(static_cast<int>(fy), 0, last_y), y1 = std::clamp(static_cast<int>(fy) + 1, 0, last_y);
    const auto texel = [&](int x, int y) {
        const std::uint8_t* p = bitmap.rgba.data() + (static_cast<std::size_t>(y) * bitmap.width + x) * 4;
        return Linear{static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]),
                      static_cast<float>(p[3])};
    };
    const Linear top = texel(x0, y0) * (1.0f - wx) + texel(x1, y0) * wx;
    const Linear bottom = texel(x0, y1) * (1.0f - wx) + texel(x1, y1) * wx;
    Linear colour = (top * (1.0f - wy) + bottom * wy) * (1.0f / 255.0f);
    const float alpha = colour[3];
    colour *= alpha;
    colour[3] = alpha;
    return colour;
}

}  // namespace

std::optional<TextLayer> prepare_text_layer(const text::Font& font, text::TextCache<text::TextBitmap>& cache,
                                            const TextItem& item, const PixelMapping& mapping) {
    const std::uint32_t m = std::min(mapping.width, mapping.height);
    const float px = text::pixel_height(item.size, m);
    const text::TextLayout layout = text::layout_text(font, item.content, px);
    if (layout.empty()) return std::nullopt;
    const Point top_left = text::quad_top_left(item.x, item.y, item.anchor, layout.width, layout.height, m);
    const text::PixelWindow window = text::visible_window(top_left, layout.width, layout.height,
                                                          {mapping.width, mapping.height},
                                                          std::numeric_limits<std::uint32_t>::max());
    if (window.empty()) return std::nullopt;
    const text::TextQuad quad = text::window_quad(top_left, window, m);
    text::TextKey key{item.content, item.color, px, window};
    const text::TextBitmap* bitmap = cache.find(key);
    if (!bitmap) bitmap = &cache.add(std::move(key), text::rasterize_window(font, layout, item.color, window));
    return TextLayer{bitmap, 2.0f * mapping.x(quad[0].x),
                     2.0f * mapping.y(quad[0].y), 2.0f * mapping.x(quad[2].x), 2.0f * mapping.y(quad[2].y)};
}

void draw_text_layer(const TextLayer& layer, BandCanvas& canvas, const PixelMapping& mapping) {
    const auto [first_row, end_row] = output_range(layer.top, layer.bottom, canvas.top(), canvas.top() + canvas.rows());
    const auto [first_col, end_col] = output_range(layer.left, layer.right, 0, static_cast<int>(mapping.width));
    if (first_row == end_row || first_col == end_col) return;
    const float texels_per_x = static_cast<float>(layer.bitmap->width) / (layer.right - layer.left);
    const float texels_per_y = static_cast<float>(layer.bitmap->height) / (layer.bottom - layer.top);
    const StoredPrecision stored;
    for (int row = first_row; row < end_row; ++row) {
        Linear* pixels = canvas.row_to_draw(row, first_col, end_col);
        for (int col = first_col; col < end_col; ++col) {
            Linear sum{0, 0, 0, 0};
            for (int sy = 0; sy < 2; ++sy) {
                const float cy = static_cast<float>(2 * row + sy) + 0.5f;
                if (cy < layer.top || cy >= layer.bottom) continue;
                for (int sx = 0; sx < 2; ++sx) {
                    const float cx = static_cast<float>(2 * col + sx) + 0.5f;
                    if (cx < layer.left || cx >= layer.right) continue;
                    sum += sample(*layer.bitmap, (cx - layer.left) * texels_per_x - 0.5f,
                                  (cy - layer.top) * texels_per_y - 0.5f);
                }
            }
            sum *= 0.25f;
            blend_weighted(pixels[col], sum, sum[3], stored);
        }
    }
}

}  // namespace korvel::cpu
