#pragma once
// Composite pieces built in C++ become new Python primitives, each with a fresh shape id.
#include <pybind11/pybind11.h>

#include "shapes/piece.hpp"

namespace korvel::py_bind {

namespace py = pybind11;

py::object piece_object(shapes::Piece&& piece);
py::list piece_list(shapes::Pieces&& pieces);

}  // namespace korvel::py_bind
