#pragma once
// The scene's value, camera and state operations behind the Scene methods of the same names.
#include <pybind11/pybind11.h>

#include <cstdint>
#include <string>

#include "engine/rate_function.hpp"
#include "python/scene.hpp"
#include "python/values.hpp"

namespace korvel::py_bind {

namespace py = pybind11;

// play(AnimateValue) over `frames` frames: the tracker's keyframe, its value moved to the
// track's final value at once, then the pause segment.
void play_value(SceneObject& scene, const PyAnimateValue& animation, std::uint32_t frames, RateFunction rate);
// play(AnimateCamera): the camera keyframe (its checks), then the pause segment.
void play_camera(SceneObject& scene, const Camera& to, std::uint32_t frames, RateFunction rate);
// Every animated tracker set to its track's final value.
void finish_trackers(std::vector<TrackedValue>& tracks);

py::object add_state(SceneObject& scene, const std::string& name, py::handle expr);
double state_value(SceneObject& scene, const std::string& name);
void bind_state(SceneObject& scene, const std::string& name, py::handle source);

}  // namespace korvel::py_bind
