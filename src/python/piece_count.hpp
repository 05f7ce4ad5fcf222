#pragma once
// Piece counts known before building: classes whose pieces() follows from their parameters
// register how many pieces it makes, so flattening refuses a target past the shape limit
// before a single piece exists.
#include <pybind11/pybind11.h>

#include <optional>

namespace korvel::py_bind {

namespace py = pybind11;

using PieceCounter = double (*)(py::handle object);

void register_piece_count(py::handle type, PieceCounter count);

// The count registered for the object's exact type (a subclass may build other pieces).
std::optional<double> known_piece_count(py::handle object);

}  // namespace korvel::py_bind
