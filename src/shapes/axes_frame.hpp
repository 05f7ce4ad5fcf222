#pragma once
// The function-plotting frame: a width x height box centred on the world origin onto which a
// data rectangle is mapped, with axis lines, integer ticks and their labels.
#include "engine/color.hpp"
#include "engine/error.hpp"
#include "engine/shape_record.hpp"
#include "shapes/piece.hpp"

namespace korvel {

// A data range (min, max, step); the step is 1 when a range gives only its ends.
struct DataRange {
    float min, max, step = 1.0f;
};

struct AxesSpec {
    DataRange x, y;
    float width, height;
    Color color;
    float thickness, label_size;
};

// Finite "range min", "range max", "range step".
Status check_range(const DataRange& r);
// The ranges' order, steps and step limits, then the box and line sizes.
Status check_axes(const AxesSpec& a);

// Data to world and back; the results are checked by the callers under their own contexts.
Point axes_to_world(const AxesSpec& a, float x, float y);
Point axes_to_data(const AxesSpec& a, Point world);
// axes_to_world, then "{context} produced a non-finite point".
Result<Point> axes_point(const AxesSpec& a, float x, float y, std::string_view context);

// The x axis, the y axis, then ticks with labels at whole non-zero values along x, then y.
Result<shapes::Pieces> axes_pieces(const AxesSpec& a);

}  // namespace korvel
