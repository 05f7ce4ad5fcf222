#pragma once
// What a scene keeps for value tracks and state expressions, and the synchronisation of
// state values with trackers and bindings. The frame source holds a copy of the same records.
#include <pybind11/pybind11.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/state_expr.hpp"
#include "engine/tracks.hpp"

namespace korvel::py_bind {

namespace py = pybind11;

// A value track and the ValueTracker it drives.
struct TrackedValue {
    ValueTrack track;
    py::object tracker;
};

// A name bound to a constant, or (when `tracker` is set) to a ValueTracker's value.
struct StateBinding {
    std::string name;
    float constant = 0.0f;
    py::object tracker;
};

// A name whose value is written into a StateValue object at every synchronisation.
struct StateValueEntry {
    std::string name;
    py::object holder;
};

struct SceneState {
    std::vector<StateBinding> bindings;
    std::vector<StateValueEntry> values;
    StateStore store;
};

// Bindings into the store (trackers by their current value), then every state value
// re-evaluated in order; the first evaluation error's message, else none.
std::optional<std::string> sync_state(SceneState& state);
// The same, raising the error as ValueError.
void sync_state_or_raise(SceneState& state);

// The track of this tracker object, or null.
TrackedValue* track_of(std::vector<TrackedValue>& tracks, const py::object& tracker);

}  // namespace korvel::py_bind
