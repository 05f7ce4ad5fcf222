#pragma once
// Bar charts: their checks, the changes they take after construction, and their pieces.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/color.hpp"
#include "engine/error.hpp"
#include "shapes/declaration.hpp"
#include "shapes/piece.hpp"

namespace korvel {

struct BarChartParams {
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


// Appends the bar (label "n" for the n-th when none is given) and rescales before checking that
// the bars still have room, so a failed room check leaves the bar appended.
Status add_bar(BarChartParams& chart, float value, std::optional<std::string> label);
Status set_bar_value(BarChartParams& chart, std::uint64_t index, float value);

// Axis, optional title, axis, then per bar its rectangle, its label and (show_values) its value.
Result<shapes::Pieces> bar_chart_pieces(const BarChartParams& chart);

inline constexpr Color kBarColor{0.2f, 0.55f, 1.0f, 0.85f};

// BarChart's arguments as given.
struct BarChartArguments {
    std::vector<float> values;
    std::optional<std::vector<std::string>> labels;
    float cx, cy, width, height;
    std::optional<float> max_value;
    Color bar_color, axis_color, label_color;
    float thickness, label_size, bar_gap;
    bool show_values;
    std::string title;
};
// Checks the arguments in order and settles the defaults: labels "0", "1", ... when none were
// given, and the automatic maximum.
Result<BarChartParams> make_bar_chart(BarChartArguments&& arguments);

// Checked by make_bar_chart when the object is made.
inline constexpr auto kBarChart = shapes::declare<BarChartArguments>(
    "BarChart", "Bars over a baseline with labels, changed after construction.",
    "Non-negative values as bars in a width x height box centred on (cx, cy); labels default to the bar indices, "
    "max_value to max(1, largest value), kept up to date as bars change.",
    nullptr,
    std::array{shapes::Member{"add_bar", "(self, value: float, label: Optional[str] = None) -> None",
                              "Appends a bar (labelled with its index by default); the bar stays even when the gaps "
                              "then leave no room."},
               shapes::Member{"set_value", "(self, index: int, value: float) -> None", "Replaces the value of bar index."},
               shapes::Member{"change_title", "(self, title: str) -> None", "An empty title removes the title."},
               shapes::Member{"pieces", "(self) -> list[Union[Line, Text, Rectangle]]",
                              "New primitives: the axes, the title, then each bar, its label and its value."}},
    shapes::required("values", &BarChartArguments::values, "Bar heights in data units, non-negative.")
        .hidden()
        .typed("Sequence[float]"),
    shapes::none_default("labels", &BarChartArguments::labels, "One label per value (the indices when None).")
        .hidden()
        .typed("Optional[Sequence[str]]"),
    shapes::with_default("cx", &BarChartArguments::cx, 0.0, "Box centre x (world units).").hidden(),
    shapes::with_default("cy", &BarChartArguments::cy, 0.0, "Box centre y (world units).").hidden(),
    shapes::with_default("width", &BarChartArguments::width, 1.4, "Box width (world units).").hidden(),
    shapes::with_default("height", &BarChartArguments::height, 0.8, "Box height (world units).").hidden(),
    shapes::none_default("max_value", &BarChartArguments::max_value,
                         "The value of a full-height bar (max(1, largest value), kept up to date, when None).")
        .hidden(),
    shapes::none_default("bar_color", &BarChartArguments::bar_color, "Bar colour (a translucent blue when None).",
                         kBarColor)
        .hidden(),
    shapes::none_default("axis_color", &BarChartArguments::axis_color, "Axis colour (white when None).").hidden(),
    shapes::none_default("label_color", &BarChartArguments::label_color, "Label and title colour (white when None).")
        .hidden(),
    shapes::with_default("thickness", &BarChartArguments::thickness, 0.006, "Axis line width (world units).").hidden(),
    shapes::with_default("label_size", &BarChartArguments::label_size, 0.045, "Text height (world units).").hidden(),
    shapes::with_default("bar_gap", &BarChartArguments::bar_gap, 0.02, "Gap between bars (world units).").hidden(),
    shapes::with_default("show_values", &BarChartArguments::show_values, false, "Whether each bar shows its value.")
        .hidden(),
    shapes::with_default("title", &BarChartArguments::title, "", "Title above the chart (none when empty).").hidden());

}  // namespace korvel
