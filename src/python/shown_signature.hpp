#pragma once
// Signatures with a default written "..." (the world origin of `about`, the full turn of an
// annulus): a text signature can only say Ellipsis, so these carry an inspect.Signature whose
// "..." defaults print as written.
#include <pybind11/pybind11.h>

namespace korvel::py_bind {

namespace py = pybind11;

// Adds a method whose docstring starts with a text signature using "..." for such defaults.
void def_with_shown_signature(py::handle cls, const char* name, py::cpp_function function);

// Makes inspect.signature(cls) print the "..." defaults of its constructor as written.
void show_class_signature(py::handle cls);

}  // namespace korvel::py_bind
