#pragma once
// The C++ values behind the Python shape classes: the fields a script can read and set,
// and the shape id taken at construction.
#include <cstdint>

#include "engine/color.hpp"
#include "engine/shape_record.hpp"

namespace korvel::py_bind {

struct PyColor {
    Color value;
};

template <class Fields>
struct PyShape {
    Fields value;
    std::uint64_t shape_id = 0;
};

// A Dot keeps its own field names (cx, cy) and becomes a circle record when extracted.
struct DotFields {
    float cx, cy, radius;
    Color color;
};

using PyCircle = PyShape<prim::Circle>;
using PyRectangle = PyShape<prim::Rectangle>;
using PyLine = PyShape<prim::Line>;
using PyPolygon = PyShape<prim::Polygon>;
using PyDot = PyShape<DotFields>;
using PyStrokedPath = PyShape<prim::StrokedPath>;

}  // namespace korvel::py_bind
