#pragma once
#include <pybind11/pybind11.h>

namespace korvel::py_bind {

namespace py = pybind11;

// The escape-time fractal primitives, each painted over the whole frame.
void bind_mandelbrot(py::module_& m);
void bind_julia(py::module_& m);

}  // namespace korvel::py_bind
