#pragma once
#include <pybind11/pybind11.h>

namespace korvel::py_bind {

namespace py = pybind11;

// Number displays and the bracketed table: composite classes whose pieces() builds new
// Text and Line primitives from the current attributes.
void bind_decimal_number(py::module_& m);
void bind_integer(py::module_& m);
void bind_fraction(py::module_& m);
void bind_matrix(py::module_& m);

}  // namespace korvel::py_bind
