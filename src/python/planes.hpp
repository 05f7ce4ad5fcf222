#pragma once
#include <pybind11/pybind11.h>

namespace korvel::py_bind {

namespace py = pybind11;

// Coordinate grids: composite classes with read-only parameters and pieces(); NumberPlane
// also maps between data and world coordinates and plots curves.
void bind_number_plane(py::module_& m);
void bind_complex_plane(py::module_& m);
void bind_polar_plane(py::module_& m);
void bind_number_line(py::module_& m);

}  // namespace korvel::py_bind
