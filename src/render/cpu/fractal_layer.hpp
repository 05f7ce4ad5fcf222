#pragma once
// A fractal item on the CPU: the escape-time colouring evaluated at the four target pixel
// centres of each output pixel (where the GPU path shades its double-size target) and averaged
// in linear light.
#include "draw/draw_item.hpp"
#include "render/cpu/band_canvas.hpp"
#include "render/cpu/pixel_mapping.hpp"

namespace korvel::cpu {

// Draws the item over every pixel of the canvas's band.
void draw_fractal_layer(const FractalItem& item, BandCanvas& canvas, const PixelMapping& mapping);

}  // namespace korvel::cpu
