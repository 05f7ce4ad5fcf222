/*
 * Renders text items as images of premultiplied linear colour at output-pixel size, then blends
 * them into bands. `prepare` lays the text out and places its visible window on the double-size
 * target grid. It returns a cached image that is complete or already queued, or else queues a
 * rasterized bitmap for one. `compute_pending` lets threads take queued jobs through a shared
 * counter and fills each image. `end_frame` clears the queue, and `draw_text_image` blends an
 * image's rows that fall inside a band.
 */
#include "render/cpu/text_layer.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "text/text_layout.hpp"
#include "text/text_quad.hpp"

namespace korvel::cpu {
namespace {

// Output pixels [first, end) whose target pixels may lie in [low, high) of the double grid,
// within [first_limit, end_limit).
std::pair<int, int> output_range(float low, float high, int first_limit, int end_limit) {
    // Example: low 5 and high 11 give output pixels 2 to 5, which hold target pixels 4 to 11.
    const float first = std::max(std::floor(low * 0.5f), static_cast<float>(first_limit));
    const float end = std::min(std::ceil(high * 0.5f), static_cast<float>(end_limit));
    // Also catches NaN bounds, since every comparison with NaN is false.
    if (!(first < end)) return {0, 0};
    return {static_cast<int>(first), static_cast<int>(end)};
}

// The texture read at texel position (tx, ty) with the linear filter, clamped to the edge:
// colour x alpha in r, g, b and alpha in a (bytes are linear values).
Linear sample(const text::TextBitmap& bitmap, float tx, float ty) {
    const float fx = std::floor(tx), fy = std::floor(ty);
    // The weights of the right and lower texels.
    const float wx = tx - fx, wy = ty - fy;
    const int last_x = static_cast<int>(bitmap.width) - 1, last_y = static_cast<int>(bitmap.height) - 1;
    // Neighbours past the edge read the edge texel again.
    const int x0 = std::clamp(static_cast<int>(fx), 0, last_x), x1 = std::clamp(static_cast<int>(fx) + 1, 0, last_x);
    const int y0 = std::clamp(static_cast<int>(fy), 0, last_y), y1 = std::clamp(static_cast<int>(fy) + 1, 0, last_y);
    const auto texel = [&](int x, int y) {
        const std::uint8_t* p = bitmap.rgba.data() + (static_cast<std::size_t>(y) * bitmap.width + x) * 4;
        return Linear{static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]),
                      static_cast<float>(p[3])};
    };
    const Linear top = texel(x0, y0) * (1.0f - wx) + texel(x1, y0) * wx;
    const Linear bottom = texel(x0, y1) * (1.0f - wx) + texel(x1, y1) * wx;
    // Bytes become values in [0, 1].
    Linear colour = (top * (1.0f - wy) + bottom * wy) * (1.0f / 255.0f);
    const float alpha = colour[3];
    // The colour is multiplied by alpha after filtering, so the result is premultiplied.
    colour *= alpha;
    colour[3] = alpha;
    return colour;
}

// Fills the image's pixels from the bitmap whose edges lie at left, top, right, bottom.
void compute_image(TextImage& image, const text::TextBitmap& bitmap, float left, float top, float right, float bottom) {
    // Texels per target pixel along each axis.
    const float texels_per_x = static_cast<float>(bitmap.width) / (right - left);
    const float texels_per_y = static_cast<float>(bitmap.height) / (bottom - top);
    image.pixels.resize(static_cast<std::size_t>(image.end_row - image.first_row) * (image.end_col - image.first_col));
    Linear* out = image.pixels.data();
    for (int row = image.first_row; row < image.end_row; ++row) {
        for (int col = image.first_col; col < image.end_col; ++col) {
            Linear sum{0, 0, 0, 0};
            for (int sy = 0; sy < 2; ++sy) {
                const float cy = static_cast<float>(2 * row + sy) + 0.5f;
                // Target pixel centres outside the quad add nothing, so pixels on the border get
                // partial coverage.
                if (cy < top || cy >= bottom) continue;
                for (int sx = 0; sx < 2; ++sx) {
                    const float cx = static_cast<float>(2 * col + sx) + 0.5f;
                    if (cx < left || cx >= right) continue;
                    // Subtracting 0.5 lines the filter weights up with texel centres at integer +
                    // 0.5.
                    sum += sample(bitmap, (cx - left) * texels_per_x - 0.5f, (cy - top) * texels_per_y - 0.5f);
                }
            }
            *out++ = sum * 0.25f;
        }
    }
    image.complete = true;
}

}  // namespace

std::size_t TextPlacementHash::operator()(const TextPlacement& p) const {
    // Equal placements need equal text keys and identical edges, so all five are mixed in.
    std::size_t hash = text::TextKeyHash{}(p.text);
    for (const float edge : {p.left, p.top, p.right, p.bottom}) {
        text::hash_combine(hash, std::hash<float>{}(edge));
    }
    return hash;
}

const TextImage* TextLayers::prepare(const text::Font& font, const TextItem& item, const PixelMapping& mapping) {
    // m is the shorter side, as in PixelMapping.
    const std::uint32_t m = std::min(mapping.width, mapping.height);
    const float px = text::pixel_height(item.size, m);
    const text::TextLayout layout = text::layout_text(font, item.content, px);
    // Empty text draws nothing.
    if (layout.empty()) return nullptr;
    const Point top_left = text::quad_top_left(item.x, item.y, item.anchor, layout.width, layout.height, m);
    const text::PixelWindow window = text::visible_window(top_left, layout.width, layout.height,
                                                          {mapping.width, mapping.height},
                                                          std::numeric_limits<std::uint32_t>::max());
    if (window.empty()) return nullptr;
    const text::TextQuad quad = text::window_quad(top_left, window, m);
    // The edges are doubled onto the target grid, which is twice the output size.
    TextPlacement placement{{item.content, item.color, px, window},
                            2.0f * mapping.x(quad[0].x),
                            2.0f * mapping.y(quad[0].y),
                            2.0f * mapping.x(quad[2].x),
                            2.0f * mapping.y(quad[2].y)};
    TextImage* image = images_.find(placement);
    // A complete image, or one already queued this frame, is reused without another raster pass.
    if (image && (image->complete || image->queued)) return image;
    const auto [first_row, end_row] = output_range(placement.top, placement.bottom, 0, static_cast<int>(mapping.height));
    const auto [first_col, end_col] = output_range(placement.left, placement.right, 0, static_cast<int>(mapping.width));
    // The quad covers no output pixel of the frame.
    if (first_row == end_row || first_col == end_col) return nullptr;
    Pending pending{nullptr, text::rasterize_window(font, layout, item.color, window), placement.left, placement.top,
                    placement.right, placement.bottom};
    // An image that an interrupted frame left unfinished is refilled in place rather than added
    // again.
    if (!image) {
        image = &images_.add(std::move(placement), TextImage{first_row, end_row, first_col, end_col});
    }
    image->queued = true;
    pending.image = image;
    pending_.push_back(std::move(pending));
    return image;
}

void TextLayers::compute_pending(std::atomic<std::size_t>& next, const StopQuery& stop) {
    // The atomic increment hands each index to one thread; a thread stops once the counter passes
    // the queue size.
    for (std::size_t i = next++; i < pending_.size(); i = next++) {
        // Images not reached stay incomplete and are requeued when next prepared.
        if (stop()) return;
        Pending& p = pending_[i];
        compute_image(*p.image, p.bitmap, p.left, p.top, p.right, p.bottom);
        p.bitmap = {};  // a frame's bitmaps and images are never all held at once
    }
}

void TextLayers::end_frame() {
    // Images an interrupted frame left unfinished are computed again when next drawn.
    for (const Pending& p : pending_) p.image->queued = false;
    pending_.clear();
    images_.end_frame();
}

void draw_text_image(const TextImage& image, BandCanvas& canvas) {
    // Only the image rows inside this band are drawn.
    const int first_row = std::max(image.first_row, canvas.top());
    const int end_row = std::min(image.end_row, canvas.top() + canvas.rows());
    const int columns = image.end_col - image.first_col;
    const PixelCodec codec;
    for (int row = first_row; row < end_row; ++row) {
        StoredPixel* pixels = canvas.row(row);
        // Image rows are packed `columns` wide, starting at first_row.
        const Linear* source = image.pixels.data() + static_cast<std::size_t>(row - image.first_row) * columns;
        for (int col = image.first_col; col < image.end_col; ++col) {
            const Linear sum = *source++;
            blend_weighted(pixels[col], sum, sum[3], codec);
        }
    }
}

}  // namespace korvel::cpu
