#pragma once
// The state slider: a track, a fill up to the value, a handle and an optional label.
#include <string>

#include "engine/color.hpp"
#include "engine/error.hpp"
#include "shapes/declaration.hpp"
#include "shapes/piece.hpp"

namespace korvel {

struct StateSliderParams {
    std::string label;
    float value;  // the stored value; the binding layer may read it from a source instead
    float min_value, max_value, cx, cy, width, height, label_size;
    Color track_color, fill_color, handle_color, label_color;
};

// Everything but the value, in order.
Status check_state_slider(const StateSliderParams& slider);
// "StateSlider.value must be finite".
Status check_slider_value(float value);

// Pieces showing `value` (already checked), which may lie outside the range: the fill and
// handle are clamped, the label is not.
shapes::Pieces state_slider_pieces(const StateSliderParams& slider, float value);

inline constexpr Color kTrackColor{0.35f, 0.35f, 0.35f, 0.9f};
inline constexpr Color kFillColor{0.2f, 0.65f, 1.0f, 1.0f};

// The value is kept as given and read once the other fields are checked.
inline constexpr auto kStateSlider = shapes::declare<StateSliderParams>(
    "StateSlider", "A horizontal slider showing a value, set or followed from a value source.",
    "value is a number, or an object with get_value() (such as a ValueTracker) that the slider follows until "
    "set_value.",
    &check_state_slider,
    std::array{shapes::Member{"get_value", "(self) -> float", "The value source's current value, else the stored value."},
               shapes::Member{"set_value", "(self, value: float) -> None",
                              "Stores the value; the slider stops following its value source."},
               shapes::Member{"pieces", "(self) -> list[Union[Rectangle, Line, Text]]",
                              "New primitives: track, fill, handle, then the label with the value."}},
    shapes::kept_object<StateSliderParams>("value", "A number, or an object with get_value() to follow."),
    shapes::with_default("min_value", &StateSliderParams::min_value, 0.0, "Value at the track's left end.").hidden(),
    shapes::with_default("max_value", &StateSliderParams::max_value, 1.0, "Value at the track's right end.").hidden(),
    shapes::with_default("cx", &StateSliderParams::cx, 0.0, "Track centre x (world units).").hidden(),
    shapes::with_default("cy", &StateSliderParams::cy, 0.0, "Track centre y (world units).").hidden(),
    shapes::with_default("width", &StateSliderParams::width, 1.0, "Track width (world units).").hidden(),
    shapes::with_default("height", &StateSliderParams::height, 0.07, "Track height (world units).").hidden(),
    shapes::with_default("label", &StateSliderParams::label, "", "Text shown before the value (none when empty).").hidden(),
    shapes::none_default("track_color", &StateSliderParams::track_color, "Track colour (grey when None).", kTrackColor)
        .hidden(),
    shapes::none_default("fill_color", &StateSliderParams::fill_color, "Fill colour (blue when None).", kFillColor)
        .hidden(),
    shapes::none_default("handle_color", &StateSliderParams::handle_color, "Handle colour (white when None).").hidden(),
    shapes::none_default("label_color", &StateSliderParams::label_color, "Label colour (white when None).").hidden(),
    shapes::with_default("label_size", &StateSliderParams::label_size, 0.05, "Label text height (world units).").hidden());

}  // namespace korvel
