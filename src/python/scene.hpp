#pragma once
#include <pybind11/pybind11.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/camera.hpp"
#include "engine/color.hpp"
#include "engine/dynamic_circle.hpp"
#include "engine/timeline.hpp"
#include "engine/tracks.hpp"
#include "python/scene_state.hpp"

namespace korvel::py_bind {

namespace py = pybind11;

// The state behind a Python Scene. It belongs to the thread that created it and is
// borrowed while a method runs: exclusively by methods and setters, shared by getters.
struct SceneObject {
    Timeline timeline;
    Color background;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t fps = 0;
    bool pixel_mode = false;
    std::vector<py::object> dynamic_factories;  // called with no arguments every frame
    std::vector<DynamicCircle> dynamic_exprs;   // evaluated by the engine every frame
    std::vector<py::object> updaters;           // called with (t, dt) every frame
    std::vector<TrackedValue> value_tracks;     // in order of first animation
    SceneState state;                           // bindings, state values and the store
    std::optional<CameraTrack> camera_track;
    Camera camera;  // the camera after everything played so far

    unsigned long owner_thread = 0;
    int borrows = 0;  // > 0: shared borrows; -1: borrowed exclusively
};

void bind_scene(py::module_& m);

}  // namespace korvel::py_bind
