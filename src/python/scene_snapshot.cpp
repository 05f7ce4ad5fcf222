/*
 * Builds each frame's render state for one render call from a copy of the scene. It takes the
 * timeline's shapes at the frame and adds the dynamic circles, evaluated against refreshed
 * bindings. Then, with the interpreter lock taken, it runs pending signal handlers and the Python
 * updaters and dynamic factories, whose results are flattened into shape records and appended. The
 * newest frame is cached and the one before it kept, so that repeated requests for one frame do no
 * work and repeats_previous_frame can compare neighbours. Failures become one error string, while
 * a Python error that escapes the callbacks is kept apart as the interrupt and raised later by
 * raise_if_interrupted.
 */
#include "python/scene_snapshot.hpp"

#include "engine/render_state.hpp"
#include "python/flatten.hpp"
#include "python/values.hpp"

namespace korvel::py_bind {

namespace {

// An exception as scripts see it in stored messages: "TypeName: text".
std::string describe(const py::error_already_set& error) {
    // For example, ValueError("bad") becomes "ValueError: bad"; only the type's __name__ is used,
    // not its module.
    return py::str(error.type().attr("__name__")).cast<std::string>() + ": " +
           py::str(error.value()).cast<std::string>();
}

// Updaters may return None to add nothing; for factories none_allowed is false, so a None result
// goes on to flatten_shape_target like any other value.
struct CallbackMessages {
    const char* call_failed;
    const char* bad_result;
    bool none_allowed;
};
constexpr CallbackMessages kUpdaterMessages{"updater failed during render: ",
                                            "updater must return None, a shape, or iterable of shapes: ", true};
constexpr CallbackMessages kFactoryMessages{"dynamic factory failed during render: ",
                                            "dynamic factory must return a shape or iterable of shapes: ", false};

// Exceptions that are not errors of the callback (KeyboardInterrupt from Ctrl-C while it ran,
// SystemExit) stop the render as they are instead of becoming its stored error.
void rethrow_if_not_an_error(const py::error_already_set& e) {
    // The bare throw rethrows the exception being handled in collect's catch block.
    // KeyboardInterrupt and SystemExit derive from BaseException, not Exception, so they escape
    // collect and are caught by run_python_steps as the interrupt.
    if (!e.matches(PyExc_Exception)) throw;
}

// Calls one callback and appends the records of what it returns; the error text on failure.
std::optional<std::string> collect(RenderState& state, const py::object& callback, const py::tuple& args,
                                   const CallbackMessages& messages) {
    py::object result;
    try {
        // The tuple is unpacked, so updaters receive two positional floats and factories receive
        // none.
        result = callback(*args);
    } catch (const py::error_already_set& e) {
        rethrow_if_not_an_error(e);
        // The Python exception is consumed and turned into the returned text, which the caller
        // stores as error_.
        return messages.call_failed + describe(e);
    }
    if (messages.none_allowed && result.is_none()) return std::nullopt;
    try {
        // All records are built before any is appended, so a result that fails partway adds no
        // shapes.
        std::vector<ShapeRecord> records = flatten_shape_target(result);
        state.insert(state.end(), std::make_move_iterator(records.begin()), std::make_move_iterator(records.end()));
    } catch (const py::error_already_set& e) {
        rethrow_if_not_an_error(e);
        return messages.bad_result + describe(e);
    }
    return std::nullopt;
}

}  // namespace

// Must be built with the lock held, as the render functions do, because copying the py::object
// vectors takes new references to the same Python callables; callbacks therefore still act on the
// script's live objects.
SceneSnapshot::SceneSnapshot(const SceneObject& scene, FrameSize output)
    : segments_(scene.timeline.segments),
      frame_count_(scene.timeline.total_frames),
      background_(scene.background),
      fps_(scene.fps),
      width_(scene.width),
      height_(scene.height),
      output_(output),
      pixel_mode_(scene.pixel_mode),
      dynamic_factories_(scene.dynamic_factories),
      dynamic_exprs_(scene.dynamic_exprs),
      updaters_(scene.updaters),
      value_tracks_(scene.value_tracks),
      state_(scene.state),
      camera_track_(scene.camera_track),
      camera_(scene.camera) {
    // Filled index for index with state_.bindings and pointing into this snapshot's own
    // value_tracks_, so evaluate_dynamic_exprs finds the i-th binding's track without a search. A
    // tracker never animated gets null, and its name keeps whatever the store holds.
    for (const StateBinding& b : state_.bindings) {
        const TrackedValue* tracked = b.tracker ? track_of(value_tracks_, b.tracker) : nullptr;
        binding_tracks_.push_back(tracked ? &tracked->track : nullptr);
    }
}

FrameConfig SceneSnapshot::frame_config() { return {output_.width, output_.height, fps_, frame_count_}; }

Color SceneSnapshot::background(std::uint32_t) { return background_; }

// The interrupt comes first, so a pending signal counts as an error even when no callback failed.
std::optional<std::string> SceneSnapshot::pending_error() {
    if (interrupt_) return "interrupted";
    return error_;
}

DrawList SceneSnapshot::draw_items(std::uint32_t frame) { return draw_lists_.build(render_state(frame), camera(frame)); }

// Hashes the same inputs the draw list is built from; render_state also runs the callbacks, so the
// digests include the shapes those callbacks add.
void SceneSnapshot::hash_frame(std::uint32_t frame, DigestHasher& hash) {
    hash_color(hash, background(frame));
    hash_shapes(hash, render_state(frame));
    hash_camera(hash, camera(frame));
}

void SceneSnapshot::raise_if_interrupted() const {
    if (interrupt_) throw *interrupt_;
}

// Calling render_state for a new frame moves the old cache into previous_, which is what the check
// compares against. For example, after frame 4, asking for 5 makes 4 the previous frame; asking
// for 7 after 4 is never a repeat.
bool SceneSnapshot::repeats_previous_frame(std::uint32_t frame) {
    const RenderState& state = render_state(frame);
    // The background is the same for every frame, and the draw list a function of the state and
    // the camera (which projects the surfaces).
    return previous_ && previous_->frame + 1 == frame && previous_->state == state &&
           camera(frame) == camera(previous_->frame);
}

const RenderState& SceneSnapshot::render_state(std::uint32_t frame) {
    // A hit skips progress and callbacks, so step followed by draw_items for the same frame runs
    // each updater once.
    if (cache_ && cache_->frame == frame) return cache_->state;
    // The state computed before the old cache is dropped, so at most two frames are held.
    previous_ = std::move(cache_);
    // Once per frame, repeated frames included.
    if (progress_ && frame >= progress_first_) progress_->update(frame - progress_first_);

    // Sources are added in order: timeline, then circles, then callbacks. Ids are checked and the
    // drawing order sorted only after every source has added its shapes.
    RenderState state = state_at_frame(segments_, frame);
    if (!dynamic_exprs_.empty()) evaluate_dynamic_exprs(frame, state);
    {
        py::gil_scoped_acquire gil;
        run_python_steps(frame, state);
    }
    // Only recorded when no error is stored, so an earlier failure stays the reported message; the
    // frame is still finished and cached.
    if (!error_) error_ = duplicate_id_error(state);
    sort_drawing_order(state);
    if (pixel_mode_) map_pixels_to_world(state, width_, height_);

    cache_ = CachedFrame{frame, std::move(state)};
    return cache_->state;
}

void SceneSnapshot::run_python_steps(std::uint32_t frame, RenderState& state) {
    // Once interrupted, no handlers or callbacks run for any later frame.
    if (interrupt_) return;
    try {
        // PyErr_CheckSignals runs pending handlers and returns nonzero with the handler's
        // exception set, which error_already_set captures.
        if (PyErr_CheckSignals() != 0) throw py::error_already_set();
        // After a stored error, callbacks stop for every later frame, so their shapes are missing
        // from those frames.
        if (has_callbacks() && !error_) run_callbacks(frame, state);
    } catch (const py::error_already_set& e) {
        // Kept rather than propagated, because the caller is the frame loop running without the
        // lock; report raises it afterwards.
        interrupt_ = e;
    }
}

void SceneSnapshot::evaluate_dynamic_exprs(std::uint32_t frame, RenderState& state) {
    // Animated trackers are read from their track at this frame, not from their current value,
    // which set_trackers only updates when callbacks run.
    for (std::size_t i = 0; i < state_.bindings.size(); ++i) {
        const StateBinding& b = state_.bindings[i];
        if (!b.tracker) {
            state_.store.values[b.name] = b.constant;
        } else if (binding_tracks_[i]) {
            state_.store.values[b.name] = value_at(*binding_tracks_[i], frame);
        }
    }
    // Stops at the first failing circle; the circles before it stay in the frame's state.
    for (const DynamicCircle& circle : dynamic_exprs_) {
        Result<ShapeRecord> record = evaluate_circle(circle, state_.store);
        if (!record) {
            error_ = "dynamic expression failed during render: " + record.error().message;
            return;
        }
        state.push_back(std::move(*record));
    }
}

void SceneSnapshot::set_trackers(std::uint32_t frame) {
    // Reads the snapshot's copied tracks but writes the live tracker objects, so updaters see this
    // frame's values; finish_rendering sets the final values afterwards.
    for (TrackedValue& t : value_tracks_) tracker_of(t.tracker).current = value_at(t.track, frame);
}

bool SceneSnapshot::sync_state_or_store() {
    error_ = sync_state(state_);
    return !error_;
}

void SceneSnapshot::run_callbacks(std::uint32_t frame, RenderState& state) {
    // Trackers are set before the sync, which copies their values into the store and re-evaluates
    // the state values the updaters read.
    set_trackers(frame);
    if (!sync_state_or_store()) return;
    if (!updaters_.empty()) {
        // The first argument is the frame's time and the second one frame's length: at 30 fps,
        // frame 45 gives (1.5, 0.0333…).
        const py::tuple time_args = py::make_tuple(py::float_(static_cast<float>(frame) / static_cast<float>(fps_)),
                                                   py::float_(1.0f / static_cast<float>(fps_)));
        for (const py::object& updater : updaters_) {
            error_ = collect(state, updater, time_args, kUpdaterMessages);
            // The first failing updater ends the frame's callbacks; no factory runs and the state
            // is not re-synced.
            if (error_) return;
        }
        // Re-synced so that values changed by the updaters are visible to the factories.
        if (!sync_state_or_store()) return;
    }
    for (const py::object& factory : dynamic_factories_) {
        error_ = collect(state, factory, py::tuple(), kFactoryMessages);
        if (error_) return;
    }
}

}  // namespace korvel::py_bind
