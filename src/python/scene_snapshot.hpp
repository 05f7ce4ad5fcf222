#pragma once
// The frame source of one render call: a copy of everything about the scene that frames
// are built from, plus the last two frames' render states and the stored callback error.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/shape_record.hpp"
#include "engine/timeline.hpp"
#include "python/scene.hpp"
#include "video/frame_source.hpp"

namespace korvel::py_bind {

class SceneSnapshot final : public FrameSource {
public:
    explicit SceneSnapshot(const SceneObject& scene);

    FrameConfig frame_config() override;
    std::optional<std::string> pending_error() override { return error_; }
    Color background(std::uint32_t frame) override;
    DrawList draw_items(std::uint32_t frame) override;
    bool repeats_previous_frame(std::uint32_t frame) override;

    // The frame's shapes in drawing order; never fails (problems are stored as the error).
    // The reference stays valid until the next call.
    const RenderState& render_state(std::uint32_t frame);

private:
    // Updaters, then dynamic factories; the first failure is stored and ends the step.
    void run_callbacks(std::uint32_t frame, RenderState& state);

    struct CachedFrame {
        std::uint32_t frame;
        RenderState state;
    };

    std::vector<TimelineSegment> segments_;
    std::uint32_t frame_count_;
    Color background_;
    std::uint32_t fps_, width_, height_;
    bool pixel_mode_;
    std::vector<py::object> dynamic_factories_;
    std::vector<py::object> updaters_;
    std::optional<CachedFrame> cache_;
    std::optional<CachedFrame> previous_;  // the frame computed before cache_
    std::optional<std::string> error_;
};

}  // namespace korvel::py_bind
