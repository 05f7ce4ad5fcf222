#pragma once
// Read/write properties over the fields of a shape object. Setters convert the value and
// store it unchecked; every use of the object checks the fields again. `doc` is the
// property's docstring.
#include <pybind11/pybind11.h>

#include "python/convert.hpp"
#include "python/objects.hpp"

namespace korvel::py_bind {

namespace py = pybind11;

template <class Object, class Fields>
void float_property(py::class_<Object>& cls, const char* name, float Fields::*field, const char* doc = "") {
    cls.def_property(
        name, [field](const Object& self) { return self.value.*field; },
        [field, name](Object& self, py::handle v) { self.value.*field = to_f32(v, name); }, doc);
}

template <class Object, class Fields>
void color_property(py::class_<Object>& cls, const char* name, Color Fields::*field, const char* doc = "") {
    cls.def_property(
        name, [field](const Object& self) { return py::cast(PyColor{self.value.*field}); },
        [field, name](Object& self, py::handle v) { self.value.*field = to_color(v, name); }, doc);
}

// The `color` field most shapes have.
template <class Object>
void color_property(py::class_<Object>& cls, const char* doc = "") {
    color_property(cls, "color", &decltype(Object::value)::color, doc);
}

}  // namespace korvel::py_bind
