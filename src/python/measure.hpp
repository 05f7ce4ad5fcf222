#pragma once
// Measuring for layout: the box of one primitive object (fields checked again, since setters
// store values unchecked) and the target rule over points, groups, composites and iterables.
#include <pybind11/pybind11.h>

#include <optional>

#include "engine/bounds.hpp"

namespace korvel::py_bind {

namespace py = pybind11;

// The callable `pieces` attribute of obj, or a null object; lookup errors count as absent.
py::object callable_pieces(py::handle obj);

// No box for objects that are no measurable primitive; invalid fields raise.
std::optional<Bounds> primitive_box(py::handle obj);

// The target rule: a 2-tuple of numbers is a point, objects with pieces() and iterables are
// merged, strings give nothing. Raises on invalid fields and on nesting deeper than 32 levels.
std::optional<Bounds> target_box(py::handle target, int depth = 0);

}  // namespace korvel::py_bind
