#pragma once
// A horizontal number line with ticks at whole multiples of its step and optional labels.
#include "engine/color.hpp"
#include "engine/error.hpp"
#include "engine/shape_record.hpp"
#include "shapes/declaration.hpp"
#include "shapes/piece.hpp"

namespace korvel {

struct NumberLineParams {
    float cx, cy, x_min, x_max, length, step;
    Color color;
    float thickness, tick_size;
    bool include_labels;
    float label_size;
    Color label_color;
};

// Fields, then a tick limit: repeated addition of a step too small for the range never ends.
Status check_number_line(const NumberLineParams& n);
// The axis, then tick and label alternating; an error when the step cannot advance the ticks.
Result<shapes::Pieces> number_line_pieces(const NumberLineParams& n);

inline constexpr auto kNumberLine = shapes::declare<NumberLineParams>(
    "NumberLine", "A horizontal axis with ticks at multiples of step.",
    "The values x_min..x_max drawn over `length` world units centred on (cx, cy); white by default, labels in the "
    "line colour.",
    &check_number_line,
    std::array{shapes::Member{"pieces", "(self) -> list[Union[Line, Text]]",
                              "New pieces: the axis, then each tick followed by its label."}},
    shapes::required("cx", &NumberLineParams::cx, "Centre x (world units)."),
    shapes::required("cy", &NumberLineParams::cy, "Centre y (world units)."),
    shapes::required("x_min", &NumberLineParams::x_min, "Value at the left end."),
    shapes::required("x_max", &NumberLineParams::x_max, "Value at the right end."),
    shapes::with_default("length", &NumberLineParams::length, 1.6, "Drawn length (world units)."),
    shapes::with_default("step", &NumberLineParams::step, 1.0, "Value between ticks; ticks sit on its whole multiples."),
    shapes::none_default("color", &NumberLineParams::color, "Line and tick colour (white when None)."),
    shapes::with_default("thickness", &NumberLineParams::thickness, 0.008, "Line width (world units)."),
    shapes::with_default("tick_size", &NumberLineParams::tick_size, 0.04, "Tick length (world units)."),
    shapes::with_default("include_labels", &NumberLineParams::include_labels, false, "Whether each tick gets its value as a label."),
    shapes::with_default("label_size", &NumberLineParams::label_size, 0.04, "Label text height (world units)."),
    shapes::none_copies("label_color", &NumberLineParams::label_color, &NumberLineParams::color,
                        "Label colour (the line colour when None)."));

}  // namespace korvel
