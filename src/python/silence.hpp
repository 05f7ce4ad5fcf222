#pragma once
#include <pybind11/pybind11.h>

namespace korvel::py_bind {

// render_silence_to(path): the self-test of the video path.
void bind_render_silence_to(pybind11::module_& m);

}  // namespace korvel::py_bind
