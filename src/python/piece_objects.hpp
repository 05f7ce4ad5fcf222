#pragma once
// Piece records of the shape library become new Python primitives, each with a fresh shape
// id, built from the record without running the primitive's constructor.
#include <pybind11/pybind11.h>

#include <vector>

#include "engine/shape_record.hpp"

namespace korvel::py_bind {

namespace py = pybind11;

py::object piece_object(const Primitive& piece);
py::list piece_list(const std::vector<Primitive>& pieces);

}  // namespace korvel::py_bind
