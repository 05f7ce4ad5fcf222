#pragma once
// The C++ values behind the Python shape classes: the fields a script can read and set,
// and the shape id taken at construction.
#include <cstdint>
#include <string>

#include "engine/color.hpp"
#include "engine/shape_id.hpp"
#include "engine/shape_record.hpp"
#include "shapes/piece.hpp"

namespace korvel::py_bind {

struct PyColor {
    Color value;
};

template <class Fields>
struct PyShape {
    Fields value;
    std::uint64_t shape_id = 0;
};

// A checked construction becomes an object with the next shape id.
template <class Fields>
PyShape<Fields> with_new_shape_id(Fields&& fields) {
    return PyShape<Fields>{std::move(fields), take_shape_id()};
}

// A Dot keeps its own field names (cx, cy) and becomes a circle record when extracted.
using DotFields = shapes::Dot;

// Text, Tex and Svg keep their placement words as given; they are parsed at every use.
struct TextFields {
    float cx, cy, size;
    Color color;
    std::string content, origin;
};
struct TexFields {
    float cx, cy, size;
    Color color;
    std::string content, align;
    float font_size;
    bool allow_stub;
    std::string origin;
};
struct SvgFields {
    float cx, cy, size;
    Color color;
    std::string content, align, origin;
};

using PyCircle = PyShape<prim::Circle>;
using PyRectangle = PyShape<prim::Rectangle>;
using PyLine = PyShape<prim::Line>;
using PyMandelbrot = PyShape<prim::Mandelbrot>;
using PyJulia = PyShape<prim::Julia>;
using PyPolygon = PyShape<prim::Polygon>;
using PyDot = PyShape<DotFields>;
using PyStrokedPath = PyShape<prim::StrokedPath>;
using PySphereSurface = PyShape<prim::SphereSurface>;
using PyTorusSurface = PyShape<prim::TorusSurface>;
using PyText = PyShape<TextFields>;
using PyTex = PyShape<TexFields>;
using PySvg = PyShape<SvgFields>;

}  // namespace korvel::py_bind
