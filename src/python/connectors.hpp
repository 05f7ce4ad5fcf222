/*
 * Declares one registration function per connector class; each adds that class to the module it is
 * given.
 */
#pragma once
#include <pybind11/pybind11.h>

namespace korvel::py_bind {

namespace py = pybind11;

void bind_arrow(py::module_& m);
void bind_double_arrow(py::module_& m);
void bind_brace(py::module_& m);
void bind_brace_label(py::module_& m);
void bind_curved_line(py::module_& m);
void bind_curved_arrow(py::module_& m);
void bind_curved_double_arrow(py::module_& m);

}  // namespace korvel::py_bind
