/*
 * Checks a state slider's fixed fields and draws it for a given value. check_state_slider returns
 * the first failing check in a fixed order. state_slider_pieces turns the value into a track, a
 * fill from the left end, a handle and an optional label. The value is checked separately, by
 * check_slider_value, and the required min_value < max_value keeps the mapping's division nonzero.
 */
#include "shapes/chart_slider.hpp"

#include <algorithm>
#include <limits>

#include "engine/checks.hpp"
#include "shapes/chart_text.hpp"
#include "shapes/number_pieces.hpp"

namespace korvel {

Status check_state_slider(const StateSliderParams& slider) {
    if (auto s = check_finite(slider.min_value, "StateSlider.min_value"); !s) return s;
    if (auto s = check_finite(slider.max_value, "StateSlider.max_value"); !s) return s;
    if (slider.min_value >= slider.max_value) {
        return value_error("StateSlider.max_value must be greater than min_value");
    }
    if (auto s = check_finite(slider.cx, "StateSlider.cx"); !s) return s;
    if (auto s = check_finite(slider.cy, "StateSlider.cy"); !s) return s;
    if (auto s = check_positive(slider.width, "StateSlider.width"); !s) return s;
    if (auto s = check_positive(slider.height, "StateSlider.height"); !s) return s;
    return check_positive(slider.label_size, "StateSlider.label_size");
}

Status check_slider_value(float value) { return check_finite(value, "StateSlider.value"); }

shapes::Pieces state_slider_pieces(const StateSliderParams& slider, float value) {
    const float w = slider.width;
    const float h = slider.height;
    const float left = slider.cx - w / 2.0f;
    // Example: range 0 to 1, width 1 and value 0.25 give reach 0.25; a value of 2 gives 1, pinning
    // the fill and handle to the right end.
    const float reach = std::clamp((value - slider.min_value) / (slider.max_value - slider.min_value), 0.0f, 1.0f) * w;
    // At or below min_value the fill stays 1e-6 wide, so the rectangle is never zero wide, while
    // the handle uses reach itself.
    const float fill_width = std::max(reach, 1e-6f);

    shapes::Pieces pieces;
    pieces.reserve(4);
    pieces.push_back(prim::Rectangle{slider.cx, slider.cy, w, h, slider.track_color});
    pieces.push_back(prim::Rectangle{left + fill_width / 2.0f, slider.cy, fill_width, h, slider.fill_color});
    // The handle stands 1.5 track heights tall and 0.22 track heights thick, centred on the track.
    pieces.push_back(prim::Line{left + reach, slider.cy - 0.75f * h, left + reach, slider.cy + 0.75f * h, 0.22f * h,
                                slider.handle_color});
    // With an empty label, the value text is not drawn either.
    if (!slider.label.empty()) {
        pieces.push_back(centred_text(slider.cx, slider.cy + h + 0.7f * slider.label_size, slider.label_size,
                                      slider.label_color,
                                      slider.label + " " +
                                          compact_number_text(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max())));
    }
    return pieces;
}

}  // namespace korvel
