#pragma once
// Text items on the CPU: each bitmap (the part the frame shows) placed on the double-size grid
// the GPU path draws it on, sampled with the same linear filter at the four target pixel
// centres of each output pixel and averaged in linear light. These averages are kept from frame
// to frame, so a label that stays where it is costs one blend per pixel; the bitmap is only
// needed until they are computed.
#include <atomic>
#include <cstddef>
#include <vector>

#include "draw/draw_item.hpp"
#include "render/cpu/band_canvas.hpp"
#include "render/cpu/band_pool.hpp"
#include "render/cpu/pixel_mapping.hpp"
#include "text/font.hpp"
#include "text/text_bitmap.hpp"
#include "text/text_cache.hpp"

namespace korvel::cpu {

// What a text item puts on the output pixels it may touch: per pixel the mean of its four
// samples (colour x alpha in r, g, b, alpha in a).
struct TextImage {
    int first_row = 0, end_row = 0, first_col = 0, end_col = 0;
    std::vector<Linear> pixels;  // row by row, once computed
    bool queued = false;         // waiting in this frame's pending list
    bool complete = false;       // every pixel computed
};

// A bitmap and where its edges lie in target pixels (twice the output resolution).
struct TextPlacement {
    text::TextKey text;
    float left, top, right, bottom;
    friend bool operator==(const TextPlacement&, const TextPlacement&) = default;
};
struct TextPlacementHash {
    std::size_t operator()(const TextPlacement& p) const;
};

class TextLayers {
public:
    // The image of `item`, or null when it shows no pixels (empty text, or wholly outside the
    // frame). Images not kept from an earlier frame are computed by compute_pending().
    const TextImage* prepare(const text::Font& font, const TextItem& item, const PixelMapping& mapping);

    bool has_pending() const { return !pending_.empty(); }
    // Computes the images that prepare() left pending; any number of threads share the work
    // through `next`. Stops between images when `stop` says so.
    void compute_pending(std::atomic<std::size_t>& next, const StopQuery& stop);

    // Ends a frame: what it did not use is released.
    void end_frame();

private:
    struct Pending {
        TextImage* image;
        text::TextBitmap bitmap;
        float left, top, right, bottom;
    };

    text::TextCache<TextImage, TextPlacement, TextPlacementHash> images_;
    std::vector<Pending> pending_;
};

// Blends the image's part of the canvas's band.
void draw_text_image(const TextImage& image, BandCanvas& canvas);

}  // namespace korvel::cpu
