#include "python/scene_snapshot.hpp"

#include "draw/draw_list.hpp"
#include "engine/render_state.hpp"
#include "python/flatten.hpp"

namespace korvel::py_bind {

namespace {

// An exception as scripts see it in stored messages: "TypeName: text".
std::string describe(const py::error_already_set& error) {
    return py::str(error.type().attr("__name__")).cast<std::string>() + ": " +
           py::str(error.value()).cast<std::string>();
}

struct CallbackMessages {
    const char* call_failed;
    const char* bad_result;
    bool none_allowed;
};
constexpr CallbackMessages kUpdaterMessages{"updater failed during render: ",
                                            "updater must return None, a shape, or iterable of shapes: ", true};
constexpr CallbackMessages kFactoryMessages{"dynamic factory failed during render: ",
                                            "dynamic factory must return a shape or iterable of shapes: ", false};

// Calls one callback and appends the records of what it returns; the error text on failure.
std::optional<std::string> collect(RenderState& state, const py::object& callback, const py::tuple& args,
                                   const CallbackMessages& messages) {
    py::object result;
    try {
        result = callback(*args);
    } catch (const py::error_already_set& e) {
        return messages.call_failed + describe(e);
    }
    if (messages.none_allowed && result.is_none()) return std::nullopt;
    try {
        std::vector<ShapeRecord> records = flatten_shape_target(result);
        state.insert(state.end(), std::make_move_iterator(records.begin()), std::make_move_iterator(records.end()));
    } catch (const py::error_already_set& e) {
        return messages.bad_result + describe(e);
    }
    return std::nullopt;
}

}  // namespace

SceneSnapshot::SceneSnapshot(const SceneObject& scene)
    : segments_(scene.timeline.segments),
      frame_count_(scene.timeline.total_frames),
      background_(scene.background),
      fps_(scene.fps),
      width_(scene.width),
      height_(scene.height),
      pixel_mode_(scene.pixel_mode),
      dynamic_factories_(scene.dynamic_factories),
      updaters_(scene.updaters) {}

FrameConfig SceneSnapshot::frame_config() { return {width_, height_, fps_, frame_count_}; }

Color SceneSnapshot::background(std::uint32_t) { return background_; }

DrawList SceneSnapshot::draw_items(std::uint32_t frame) { return build_draw_list(render_state(frame)); }

bool SceneSnapshot::repeats_previous_frame(std::uint32_t frame) {
    const RenderState& state = render_state(frame);
    // The background is the same for every frame, and the draw list a function of the state.
    return previous_ && previous_->frame + 1 == frame && previous_->state == state;
}

const RenderState& SceneSnapshot::render_state(std::uint32_t frame) {
    if (cache_ && cache_->frame == frame) return cache_->state;
    previous_ = std::move(cache_);

    RenderState state = state_at_frame(segments_, frame);
    if ((!dynamic_factories_.empty() || !updaters_.empty()) && !error_) run_callbacks(frame, state);
    if (!error_) error_ = duplicate_id_error(state);
    sort_drawing_order(state);
    if (pixel_mode_) map_pixels_to_world(state, width_, height_);

    cache_ = CachedFrame{frame, std::move(state)};
    return cache_->state;
}

void SceneSnapshot::run_callbacks(std::uint32_t frame, RenderState& state) {
    if (!updaters_.empty()) {
        const py::tuple time_args = py::make_tuple(py::float_(static_cast<float>(frame) / static_cast<float>(fps_)),
                                                   py::float_(1.0f / static_cast<float>(fps_)));
        for (const py::object& updater : updaters_) {
            error_ = collect(state, updater, time_args, kUpdaterMessages);
            if (error_) return;
        }
    }
    for (const py::object& factory : dynamic_factories_) {
        error_ = collect(state, factory, py::tuple(), kFactoryMessages);
        if (error_) return;
    }
}

}  // namespace korvel::py_bind
