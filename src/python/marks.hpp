/*
 * Declares one binder per mark class; module initialisation calls each one once to add the class
 * under its Python name.
 */
#pragma once
#include <pybind11/pybind11.h>

namespace korvel::py_bind {

namespace py = pybind11;

void bind_cross(py::module_& m);
void bind_checkmark(py::module_& m);
void bind_right_angle(py::module_& m);
void bind_background_rectangle(py::module_& m);
void bind_surrounding_rectangle(py::module_& m);
void bind_underline(py::module_& m);
void bind_tick_marks(py::module_& m);
void bind_angle_marker(py::module_& m);
void bind_flash(py::module_& m);

}  // namespace korvel::py_bind
