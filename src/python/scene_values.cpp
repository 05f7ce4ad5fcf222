/*
 * Records value animations, camera moves and state changes on the script's live SceneObject. Each
 * animation adds a keyframe running from the timeline's current end and then extends the timeline
 * by a pause of the same length, so the next play starts where this one ends. State definitions
 * and bindings replace any earlier entry of the same name.
 */
#include "python/scene_values.hpp"

#include <cmath>
#include <vector>

#include "python/convert.hpp"
#include "python/state_objects.hpp"

namespace korvel::py_bind {

namespace {

template <class Entry>
void remove_name(std::vector<Entry>& entries, const std::string& name) {
    std::erase_if(entries, [&name](const Entry& e) { return e.name == name; });
}

float evaluated(const SceneState& state, const std::string& name) {
    // unwrap raises if the evaluation fails.
    return unwrap(evaluate_name(name, state.store));
}

}  // namespace

void play_value(SceneObject& scene, const PyAnimateValue& animation, std::uint32_t frames, RateFunction rate) {
    const std::uint32_t start = scene.timeline.total_frames;
    // Computed before anything changes, so an end that cannot be computed raises with the scene
    // untouched.
    const std::uint32_t end = unwrap(end_after(scene.timeline, frames));
    PyValueTracker& tracker = tracker_of(animation.tracker);
    TrackedValue* tracked = track_of(scene.value_tracks, animation.tracker);
    float from = tracker.current;
    // An animated tracker starts from its track's value at this start frame. A new track starts
    // from the tracker's current value and records its initial value; for example, with initial 0
    // and current 2, the first keyframe runs from 2 to the target.
    if (tracked) {
        from = value_at(tracked->track, start);
    } else {
        tracked = &scene.value_tracks.emplace_back(TrackedValue{{{}, tracker.initial}, animation.tracker});
    }
    tracked->track.keyframes.push_back({start, end, from, animation.to_value, rate});
    // current jumps to the end value at once, so the script sees it as already reached.
    tracker.current = final_value(tracked->track);
    unwrap(append_pause(scene.timeline, frames));
}

void play_camera(SceneObject& scene, const Camera& to, std::uint32_t frames, RateFunction rate) {
    const std::uint32_t start = scene.timeline.total_frames;
    const std::uint32_t end = unwrap(end_after(scene.timeline, frames));
    unwrap(add_camera_keyframe(scene.camera_track, scene.camera, start, end, to, rate));
    unwrap(append_pause(scene.timeline, frames));
}

void finish_trackers(std::vector<TrackedValue>& tracks) {
    for (TrackedValue& t : tracks) tracker_of(t.tracker).current = final_value(t.track);
}

py::object add_state(SceneObject& scene, const std::string& name, py::handle expr) {
    StateExpr definition = to_state_expr(expr);
    // Replaces any earlier definition of the name; the sync then evaluates every state value, and
    // a failure raises after the definition is stored.
    scene.state.store.definitions.insert_or_assign(name, std::move(definition));
    sync_state_or_raise(scene.state);
    const float value = evaluated(scene.state, name);
    py::object holder = py::cast(PyStateValue{value});
    // An earlier holder of the name is no longer synced and keeps its last value.
    remove_name(scene.state.values, name);
    scene.state.values.push_back({name, holder});
    return holder;
}

double state_value(SceneObject& scene, const std::string& name) {
    sync_state_or_raise(scene.state);
    return evaluated(scene.state, name);
}

void bind_state(SceneObject& scene, const std::string& name, py::handle source) {
    StateBinding binding{name, 0.0f, py::object()};
    float value = 0.0f;
    if (py::isinstance<PyValueTracker>(source)) {
        binding.tracker = py::reinterpret_borrow<py::object>(source);
        value = tracker_of(binding.tracker).current;
    } else {
        if (!is_float_compatible(source)) {
            raise(Error{ErrorKind::Type, "bind_state_value expects a ValueTracker or float-compatible value"});
        }
        value = binding.constant = to_f32(source, "source");
        if (!std::isfinite(value)) raise(Error{ErrorKind::Value, "bind_state_value constant must be finite"});
    }
    remove_name(scene.state.bindings, name);
    scene.state.bindings.push_back(std::move(binding));
    // Written directly without re-evaluating state values; holders change at the next sync.
    scene.state.store.values.insert_or_assign(name, value);
}

}  // namespace korvel::py_bind
