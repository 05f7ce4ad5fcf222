#pragma once
// A horizontal number line with ticks at whole multiples of its step and optional labels.
#include "engine/color.hpp"
#include "engine/error.hpp"
#include "engine/shape_record.hpp"
#include "shapes/piece.hpp"

namespace korvel {

struct NumberLineSpec {
    float cx, cy, x_min, x_max, length, step;
    Color color;
    float thickness, tick_size;
    bool include_labels;
    float label_size;
    Color label_color;
};

// Fields, then a tick limit: repeated addition of a step too small for the range never ends.
Status check_number_line(const NumberLineSpec& n);
// The axis, then tick and label alternating; an error when the step cannot advance the ticks.
Result<shapes::Pieces> number_line_pieces(const NumberLineSpec& n);

}  // namespace korvel
