#pragma once
#include <pybind11/pybind11.h>

namespace korvel::py_bind {

namespace py = pybind11;

// CompositeScene: layers and named, transformable children, copied into a scene by
// Scene.add_composite.
void bind_composite_scene(py::module_& m);

}  // namespace korvel::py_bind
