#pragma once
#include <pybind11/pybind11.h>

#include "engine/camera.hpp"

namespace korvel::py_bind {

namespace py = pybind11;

// A number that playback moves: `current` is what get_value() reports.
struct PyValueTracker {
    float initial;
    float current;
};

struct PyAnimateValue {
    py::object tracker;  // a ValueTracker
    float to_value;
};

struct PyAnimateCamera {
    Camera to;  // checked when played
};

void bind_value_tracker(py::module_& m);
void bind_animate_value(py::module_& m);
void bind_animate_camera(py::module_& m);

inline PyValueTracker& tracker_of(const py::object& tracker) { return tracker.cast<PyValueTracker&>(); }

}  // namespace korvel::py_bind
