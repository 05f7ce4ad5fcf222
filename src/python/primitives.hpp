#pragma once
#include <pybind11/pybind11.h>

#include <string>
#include <string_view>

namespace korvel::py_bind {

namespace py = pybind11;

// Each adds one class (or function) to the module; module initialisation calls them in
// the module's fixed order.
void bind_color(py::module_& m);
void bind_circle(py::module_& m);
void bind_rectangle(py::module_& m);
void bind_square(py::module_& m);
void bind_line(py::module_& m);
void bind_polygon(py::module_& m);
void bind_dot(py::module_& m);
void bind_stroked_path(py::module_& m);

// "name(args)\n--\n\n" + help: the form from which inspect.signature reads a text signature.
std::string signature_doc(std::string_view signature, std::string_view help);

}  // namespace korvel::py_bind
