#pragma once
// The frame source of one render call: a copy of everything about the scene that frames
// are built from, plus the last two frames' render states and the stored callback error.
// The render runs without the interpreter lock; the snapshot takes it only while it reads
// Python objects or runs callbacks, and then also runs pending signal handlers: an exception
// they raise (KeyboardInterrupt for Ctrl-C) ends the render and is kept to be raised as it is.
#include <cstdint>
#include <optional>
#include <string>

#include "draw/mesh_reuse.hpp"
#include "engine/shape_record.hpp"
#include "engine/dynamic_circle.hpp"
#include "engine/timeline.hpp"
#include "engine/tracks.hpp"
#include "python/scene.hpp"
#include "video/frame_scale.hpp"
#include "video/frame_source.hpp"
#include "video/progress_line.hpp"

namespace korvel::py_bind {

class SceneSnapshot final : public FrameSource {
public:
    // Frames are drawn at `output` (the scene's size, or smaller for a draft); pixel-mode
    // coordinates are mapped with the scene's own size, so a smaller frame shows the same picture.
    SceneSnapshot(const SceneObject& scene, FrameSize output);

    FrameConfig frame_config() override;
    // The stored callback error, or a stand-in text once a signal handler has raised.
    std::optional<std::string> pending_error() override;
    Color background(std::uint32_t frame) override;
    DrawList draw_items(std::uint32_t frame) override;
    bool repeats_previous_frame(std::uint32_t frame) override;
    bool depends_on_earlier_frames() override { return has_callbacks(); }
    void step(std::uint32_t frame) override { render_state(frame); }
    void hash_frame(std::uint32_t frame, DigestHasher& hash) override;

    // The frame's shapes in drawing order; never fails (problems are stored as the error).
    // The reference stays valid until the next call.
    const RenderState& render_state(std::uint32_t frame);

    // The camera in effect at the frame: the camera track's, else the scene's at snapshot time.
    Camera camera(std::uint32_t frame) const { return camera_for_frame(camera_track_, camera_, frame); }

    // Whether building a frame runs Python callbacks (whose state depends on every earlier frame).
    bool has_callbacks() const { return !dynamic_factories_.empty() || !updaters_.empty(); }
    // Shows on `line` the frames done from `first` on as frames are requested.
    void show_progress(ProgressLine& line, std::uint32_t first = 0) {
        progress_ = &line;
        progress_first_ = first;
    }
    const std::optional<std::string>& callback_error() const { return error_; }
    // Raises (with the lock held) what a signal handler or a callback raised to stop the render.
    void raise_if_interrupted() const;

private:
    // Updaters, then dynamic factories; the first failure is stored and ends the step.
    void run_callbacks(std::uint32_t frame, RenderState& state);
    // With the lock held: runs pending signal handlers, then the frame's callbacks.
    void run_python_steps(std::uint32_t frame, RenderState& state);
    // Bindings refreshed for the frame, then each dynamic circle evaluated; the first failure is stored.
    void evaluate_dynamic_exprs(std::uint32_t frame, RenderState& state);
    // Every animated tracker set to its track's value at the frame.
    void set_trackers(std::uint32_t frame);
    bool sync_state_or_store();

    struct CachedFrame {
        std::uint32_t frame;
        RenderState state;
    };

    std::vector<TimelineSegment> segments_;
    std::uint32_t frame_count_;
    Color background_;
    std::uint32_t fps_, width_, height_;  // the scene's size
    FrameSize output_;
    bool pixel_mode_;
    std::vector<py::object> dynamic_factories_;
    std::vector<DynamicCircle> dynamic_exprs_;
    std::vector<py::object> updaters_;
    std::vector<TrackedValue> value_tracks_;
    SceneState state_;
    std::vector<const ValueTrack*> binding_tracks_;  // per binding: its tracker's track, or null
    std::optional<CameraTrack> camera_track_;
    Camera camera_;
    std::optional<CachedFrame> cache_;
    std::optional<CachedFrame> previous_;  // the frame computed before cache_
    DrawListBuilder draw_lists_;
    std::optional<std::string> error_;
    std::optional<py::error_already_set> interrupt_;
    ProgressLine* progress_ = nullptr;
    std::uint32_t progress_first_ = 0;
};

}  // namespace korvel::py_bind
