/*
 * Declares six functions, each adding one shape class to a Python module.
 */
#pragma once
#include <pybind11/pybind11.h>

namespace korvel::py_bind {

namespace py = pybind11;

void bind_arc(py::module_& m);
void bind_ellipse(py::module_& m);
void bind_annulus(py::module_& m);
void bind_sector(py::module_& m);
void bind_regular_polygon(py::module_& m);
void bind_star(py::module_& m);

}  // namespace korvel::py_bind
