#pragma once
#include <pybind11/pybind11.h>

namespace korvel::py_bind {

namespace py = pybind11;

// Grid (a table of cells with cell helpers) and CoordinateScene (a pannable, zoomable view
// with pixel mappings).
void bind_grid(py::module_& m);
void bind_coordinate_scene(py::module_& m);

}  // namespace korvel::py_bind
