#pragma once
#include <pybind11/pybind11.h>

namespace korvel::py_bind {

namespace py = pybind11;

// Text, Tex and Svg: text-like primitives. Their constructors check numbers and placement
// words only; typesetting and SVG reading happen when a shape is extracted.
void bind_text(py::module_& m);
void bind_tex(py::module_& m);
void bind_svg(py::module_& m);

}  // namespace korvel::py_bind
