#pragma once
// A text item on the CPU: its bitmap (the part the frame shows) placed on the double-size grid
// the GPU path draws it on, sampled with the same linear filter at the four target pixel
// centres of each output pixel and averaged in linear light.
#include <optional>

#include "draw/draw_item.hpp"
#include "render/cpu/band_canvas.hpp"
#include "render/cpu/pixel_mapping.hpp"
#include "text/font.hpp"
#include "text/text_bitmap.hpp"
#include "text/text_cache.hpp"

namespace korvel::cpu {

struct TextLayer {
    const text::TextBitmap* bitmap;  // in the renderer's text cache
    // The bitmap's edges in target pixels (twice the output resolution).
    float left, top, right, bottom;
};

// Nothing when the item shows no pixels (empty text, or wholly outside the frame). The bitmap is
// taken from `cache` when the last frame or this one had it, else rasterised into it.
std::optional<TextLayer> prepare_text_layer(const text::Font& font, text::TextCache<text::TextBitmap>& cache,
                                            const TextItem& item, const PixelMapping& mapping);

// Draws the layer's part of the canvas's band.
void draw_text_layer(const TextLayer& layer, BandCanvas& canvas, const PixelMapping& mapping);

}  // namespace korvel::cpu
