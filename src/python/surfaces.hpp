#pragma once
#include <pybind11/pybind11.h>

#include "engine/camera.hpp"

namespace korvel::py_bind {

namespace py = pybind11;

struct PyThreeDCamera {
    Camera value;
};

void bind_three_d_camera(py::module_& m);
void bind_sphere_surface(py::module_& m);
void bind_torus_surface(py::module_& m);
void bind_camera_preset(py::module_& m);

// The five values of a ThreeDCamera argument, unchecked (the binding layer's TypeError otherwise).
Camera camera_of(py::handle camera, const char* arg);

}  // namespace korvel::py_bind
