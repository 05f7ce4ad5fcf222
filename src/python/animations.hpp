#pragma once
#include <pybind11/pybind11.h>

#include <optional>

#include "engine/animation_build.hpp"

namespace korvel::py_bind {

namespace py = pybind11;

void bind_fade_in(py::module_& m);
void bind_fade_out(py::module_& m);
void bind_show_creation(py::module_& m);
void bind_transform(py::module_& m);

// What play() makes of one object: the stored visual animation, a value or camera
// animation, or not an animation at all.
PlayItem play_item_of(py::handle obj);

}  // namespace korvel::py_bind
