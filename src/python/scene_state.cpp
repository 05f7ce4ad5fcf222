/*
 * Keeps state values in step with the store: bindings write their constants or their trackers'
 * current values, then each StateValue holder receives its name's evaluation.
 */
#include "python/scene_state.hpp"

#include "python/convert.hpp"
#include "python/state_objects.hpp"
#include "python/values.hpp"

namespace korvel::py_bind {

std::optional<std::string> sync_state(SceneState& state) {
    // Every binding is written before any evaluation, so each expression sees all bound names.
    for (const StateBinding& b : state.bindings) {
        state.store.values[b.name] = b.tracker ? tracker_of(b.tracker).current : b.constant;
    }
    for (const StateValueEntry& entry : state.values) {
        const Result<float> value = evaluate_name(entry.name, state.store);
        // Entries before the failing one already hold their new values; later ones keep their old
        // values.
        if (!value) return value.error().message;
        entry.holder.cast<PyStateValue&>().value = *value;
    }
    return std::nullopt;
}

void sync_state_or_raise(SceneState& state) {
    if (auto error = sync_state(state)) raise(Error{ErrorKind::Value, *error});
}

TrackedValue* track_of(std::vector<TrackedValue>& tracks, const py::object& tracker) {
    for (TrackedValue& t : tracks) {
        if (t.tracker.is(tracker)) return &t;
    }
    return nullptr;
}

}  // namespace korvel::py_bind
