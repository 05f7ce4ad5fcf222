#pragma once
#include <pybind11/pybind11.h>

namespace korvel::py_bind {

namespace py = pybind11;

// Axes (the function-plotting frame and its graph helpers) and ParametricFunction.
void bind_axes(py::module_& m);
void bind_parametric_function(py::module_& m);

}  // namespace korvel::py_bind
