#pragma once
// The state slider: a track, a fill up to the value, a handle and an optional label.
#include <string>

#include "engine/color.hpp"
#include "engine/error.hpp"
#include "shapes/piece.hpp"

namespace korvel {

struct StateSliderSpec {
    std::string label;
    float value;  // the stored value; the binding layer may read it from a source instead
    float min_value, max_value, cx, cy, width, height, label_size;
    Color track_color, fill_color, handle_color, label_color;
};

// Everything but the value, in order.
Status check_state_slider(const StateSliderSpec& slider);
// "StateSlider.value must be finite".
Status check_slider_value(float value);

// Pieces showing `value` (already checked), which may lie outside the range: the fill and
// handle are clamped, the label is not.
shapes::Pieces state_slider_pieces(const StateSliderSpec& slider, float value);

}  // namespace korvel
