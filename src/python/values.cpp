/*
 * Binds ValueTracker, AnimateValue and AnimateCamera. A tracker stores its start value as a finite
 * 32-bit float in two members, and get_value reports current. AnimateValue keeps the tracker's
 * Python object together with a finite target, and AnimateCamera copies the target camera's values
 * when it is constructed.
 */
#include "python/values.hpp"

#include "engine/checks.hpp"
#include "python/convert.hpp"
#include "python/primitives.hpp"
#include "python/surfaces.hpp"

namespace korvel::py_bind {

void bind_value_tracker(py::module_& m) {
    py::class_<PyValueTracker> cls(m, "ValueTracker", py::is_final(),
                                   "A number that AnimateValue moves; updaters and bound state read it.");
    cls.def(py::init([](py::handle value) {
                const float v = to_f32(value, "value");
                unwrap(check_finite(v, "ValueTracker.value"));
                // Both members start at v, so ValueTracker(2) holds 2 in each.
                return PyValueTracker{v, v};
            }),
            py::arg("value"),
            signature_doc("__init__(self, value)", "A tracker starting at value, a finite number.").c_str());
    cls.def(
        "get_value", [](const PyValueTracker& self) { return static_cast<double>(self.current); },
        signature_doc("get_value(self)", "The tracker's current value.").c_str());
}

void bind_animate_value(py::module_& m) {
    py::class_<PyAnimateValue>(m, "AnimateValue", py::is_final(),
                               "Moves a ValueTracker from where it stands to a target value.")
        .def(py::init([](const py::object& tracker, py::handle to_value) {
                 // The result is discarded because the call only checks the type. The Python
                 // object itself is what gets stored, so the animation moves the caller's tracker.
                 instance_of<PyValueTracker>(tracker, "tracker", "ValueTracker");
                 const float to = to_f32(to_value, "to_value");
                 unwrap(check_finite(to, "AnimateValue.to_value"));
                 return PyAnimateValue{tracker, to};
             }),
             py::arg("tracker"), py::arg("to_value"),
             signature_doc("__init__(self, tracker, to_value)",
                           "Animates tracker to to_value, a finite number, when passed to Scene.play.").c_str());
}

void bind_animate_camera(py::module_& m) {
    // camera_of returns a copy, so later changes to the ThreeDCamera that was passed in do not
    // change this animation.
    py::class_<PyAnimateCamera>(m, "AnimateCamera", py::is_final(), "Moves the scene's 3D camera to another camera.")
        .def(py::init([](py::handle to) { return PyAnimateCamera{camera_of(to, "to")}; }), py::arg("to"),
             signature_doc("__init__(self, to)", "Animates the camera to the values of `to`.").c_str());
}

}  // namespace korvel::py_bind
