#pragma once
#include <pybind11/pybind11.h>

namespace korvel::py_bind {

namespace py = pybind11;

// Charts that change after construction and the slider that may follow a value source; each
// pieces() builds new primitives from the current state.
void bind_bar_chart(py::module_& m);
void bind_line_chart(py::module_& m);
void bind_state_slider(py::module_& m);

}  // namespace korvel::py_bind
