#pragma once
// Bar charts: their checks, the changes they take after construction, and their pieces.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/color.hpp"
#include "engine/error.hpp"
#include "shapes/piece.hpp"

namespace korvel {

struct BarChartSpec {
    std::vector<float> values;
    std::vector<std::string> labels;
    std::string title;
    Color bar_color, axis_color, label_color;
    float cx, cy, width, height;
    float max_value;  // ignored by make_bar_chart when automatic_maximum is set
    float thickness, label_size, bar_gap;
    bool show_values;
    bool automatic_maximum;  // max_value follows max(1, largest value) for the chart's whole life
};

// Checks the arguments in order and settles the defaults: labels "0", "1", ... when none were
// given, and the automatic maximum.
Result<BarChartSpec> make_bar_chart(BarChartSpec chart, bool labels_given);

// Appends the bar (label "n" for the n-th when none is given) and rescales before checking that
// the bars still have room, so a failed room check leaves the bar appended.
Status add_bar(BarChartSpec& chart, float value, std::optional<std::string> label);
Status set_bar_value(BarChartSpec& chart, std::uint64_t index, float value);

// Axis, optional title, axis, then per bar its rectangle, its label and (show_values) its value.
Result<shapes::Pieces> bar_chart_pieces(const BarChartSpec& chart);

}  // namespace korvel
