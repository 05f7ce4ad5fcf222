#pragma once
// The copy-and-transform rule on Python pieces: a piece is read into its field values (after
// measuring it, so invalid fields raise first), moved in C++, and built again as a new object
// with a fresh shape id. Objects of other kinds pass through unchanged.
#include <pybind11/pybind11.h>

#include <optional>
#include <variant>

#include "engine/bounds.hpp"
#include "engine/shape_record.hpp"
#include "python/objects.hpp"
#include "shapes/layout.hpp"

namespace korvel::py_bind {

namespace py = pybind11;

using PieceValue = std::variant<py::object, prim::Circle, prim::Rectangle, prim::Line, prim::Polygon, DotFields,
                                TextFields, TexFields, SvgFields, prim::StrokedPath>;

struct ReadPiece {
    PieceValue value;
    std::optional<Bounds> box;  // none for other kinds and for polygons of fewer than 3 points
};

ReadPiece read_piece(py::handle obj);
// One of the nine classes the copy-and-transform rule rebuilds.
bool is_primitive(py::handle obj);
void transform(PieceValue& piece, const shapes::PointMap& map);
// A new object with a fresh shape id, or the passed-through object itself.
py::object make_object(PieceValue&& piece);

}  // namespace korvel::py_bind
