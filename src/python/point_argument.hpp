#pragma once
// The point argument of coordinate methods: a tuple of two or three numbers, a longer tuple
// or a list whose first two items are numbers, else the centre of a measurable object's box.
// The result must be finite.
#include <pybind11/pybind11.h>

#include <string_view>

#include "engine/error.hpp"
#include "engine/shape_record.hpp"

namespace korvel::py_bind {

namespace py = pybind11;

// TypeErrors name the calling method's context ("{context}: point tuple must have at least 2 items").
Point point_argument(py::handle value, std::string_view context);

// ValueError "{context} produced a non-finite point" unless both coordinates are finite.
Status check_point_finite(Point p, std::string_view context);

// A finite point as an (x, y) tuple, else the error above.
py::tuple point_result(Point p, std::string_view context);

}  // namespace korvel::py_bind
