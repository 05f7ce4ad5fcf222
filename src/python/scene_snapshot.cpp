#include "python/scene_snapshot.hpp"

#include "draw/draw_list.hpp"
#include "engine/render_state.hpp"

namespace korvel::py_bind {

SceneSnapshot::SceneSnapshot(const SceneObject& scene)
    : segments_(scene.timeline.segments),
      frame_count_(scene.timeline.total_frames),
      background_(scene.background),
      fps_(scene.fps),
      width_(scene.width),
      height_(scene.height),
      pixel_mode_(scene.pixel_mode) {}

FrameConfig SceneSnapshot::frame_config() { return {width_, height_, fps_, frame_count_}; }

Color SceneSnapshot::background(std::uint32_t) { return background_; }

DrawList SceneSnapshot::draw_items(std::uint32_t frame) { return build_draw_list(render_state(frame)); }

const RenderState& SceneSnapshot::render_state(std::uint32_t frame) {
    if (cache_ && cache_->frame == frame) return cache_->state;

    RenderState state = state_at_frame(segments_, frame);
    if (!error_) error_ = duplicate_id_error(state);
    sort_drawing_order(state);
    if (pixel_mode_) map_pixels_to_world(state, width_, height_);

    cache_ = CachedFrame{frame, std::move(state)};
    return cache_->state;
}

}  // namespace korvel::py_bind
