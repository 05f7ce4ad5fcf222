#pragma once
#include <pybind11/pybind11.h>

namespace korvel::py_bind {

namespace py = pybind11;

// Conway's Game of Life on a bounded grid, drawn as rectangles.
void bind_conway(py::module_& m);

}  // namespace korvel::py_bind
