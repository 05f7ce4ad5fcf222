#pragma once
// A fractal item on the CPU: the escape-time colouring evaluated at the four target pixel
// centres of each output pixel (where the GPU path shades its double-size target) and averaged
// in linear light. Escape counts are computed eight samples at a time (two pixels), with 8-lane
// vector instructions where the processor has them.
#include <cstdint>
#include <vector>

#include "draw/draw_item.hpp"
#include "render/cpu/band_canvas.hpp"
#include "render/cpu/band_pool.hpp"
#include "render/cpu/pixel_mapping.hpp"

namespace korvel::cpu {

// One thread's escape counts of a row (four per output pixel, rounded up to whole groups of the
// pixels iterated together) and the colour of each count.
struct FractalScratch {
    explicit FractalScratch(std::uint32_t width) : counts((std::size_t{width} + 8) * 4) {}
    std::vector<std::int32_t> counts;
    std::vector<Linear> colours;
};

// Draws the item over every pixel of the canvas's band; stops early (leaving the band partly
// drawn) once `stop` says so.
void draw_fractal_layer(const FractalItem& item, BandCanvas& canvas, const PixelMapping& mapping,
                        FractalScratch& scratch, const StopQuery& stop);

}  // namespace korvel::cpu
