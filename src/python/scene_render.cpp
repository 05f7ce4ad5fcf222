#include "python/scene_render.hpp"

#include <optional>
#include <vector>

#include "engine/frame_count.hpp"
#include "engine/scene_config.hpp"
#include "engine/version.hpp"
#include "python/convert.hpp"
#include "python/packaged_ffmpeg.hpp"
#include "python/scene_snapshot.hpp"
#include "python/scene_values.hpp"
#include "render/renderer_choice.hpp"
#include "video/frame_digests.hpp"
#include "video/frame_loop.hpp"
#include "video/frame_scale.hpp"
#include "video/progress_line.hpp"
#include "video/still_frame.hpp"

namespace korvel::py_bind {

namespace {

// The checks render and save_frame make before anything runs.
void check_renderable(const SceneObject& scene) {
    unwrap(check_scene_size(scene.width, scene.height, scene.fps));
    if (scene.timeline.total_frames == 0) {
        raise(Error{ErrorKind::OS, "timeline is empty \u2014 call play() or wait() before render()"});
    }
}

// The size frames are drawn at: the scene's, or smaller by KORVEL_SCALE for drafts.
FrameSize drawn_size(const SceneObject& scene) {
    return scaled_frame_size(scene.width, scene.height, unwrap(frame_scale_from_environment()));
}

// The frames [start, stop) after the checks of render; the range's error names the valid one.
FrameRange checked_range(const SceneObject& scene, std::uint32_t start, std::uint32_t stop) {
    check_renderable(scene);
    unwrap(check_frame_range(start, stop, scene.timeline.total_frames));
    return {start, stop};
}

// Raises what ended a render, in this order: a signal handler's or callback's interrupting
// exception, the stored callback error, then the driver's failure as OSError "{prefix}{text}"
// (noting a missing ffmpeg when the render `encodes`).
template <class Outcome>
void report(const SceneSnapshot& snapshot, const Outcome& outcome, const char* prefix, bool encodes) {
    snapshot.raise_if_interrupted();
    if (const auto& stored = snapshot.callback_error()) raise(Error{ErrorKind::Value, *stored});
    if (outcome) return;
    // A Ctrl-C on a terminal reaches ffmpeg too, which then quits and breaks the pipe before
    // the next frame's check: the interrupt is still the cause to report.
    if (PyErr_CheckSignals() != 0) throw py::error_already_set();
    const Error failure{ErrorKind::OS, prefix + outcome.error()};
    if (encodes) raise_video_failure(failure);
    raise(failure);
}

// After a successful render: every animated tracker at its final value, then state re-evaluated.
void finish_rendering(SceneObject& scene) {
    finish_trackers(scene.value_tracks);
    sync_state_or_raise(scene.state);
}

// Renders `frames` into the video at `path` with the frame loop, the progress line on a terminal.
void render_frames(SceneObject& scene, const std::string& path, FrameRange frames) {
    const FrameSize size = drawn_size(scene);
    const RendererChoice backend = unwrap(renderer_choice_from_environment());
    const bool show_progress = unwrap(progress_wanted());
    SceneSnapshot snapshot(scene, size);
    std::optional<ProgressLine> progress;
    if (show_progress) snapshot.show_progress(progress.emplace(path, frames.end - frames.first), frames.first);
    std::expected<void, std::string> outcome;
    {
        // Other Python threads run while frames are drawn and written.
        py::gil_scoped_release released;
        outcome = run_frame_loop(snapshot, path, renderer_factory(backend), frames);
        if (progress) {
            if (outcome && !snapshot.pending_error()) {
                progress->finish();
            } else {
                progress->stop();
            }
        }
    }
    report(snapshot, outcome, "render failed: ", true);
    finish_rendering(scene);
}

}  // namespace

void render_scene(SceneObject& scene, const std::string& path) {
    check_renderable(scene);
    render_frames(scene, path, {0, scene.timeline.total_frames});
}

void render_scene_range(SceneObject& scene, const std::string& path, std::uint32_t start, std::uint32_t stop) {
    render_frames(scene, path, checked_range(scene, start, stop));
}

void save_scene_frame(SceneObject& scene, const std::string& path, std::optional<float> seconds) {
    check_renderable(scene);
    const std::uint32_t frames = scene.timeline.total_frames;
    const std::uint32_t frame = seconds ? unwrap(frame_at_time(scene.fps, frames, *seconds)) : frames - 1;
    const FrameSize size = drawn_size(scene);
    const RendererChoice backend = unwrap(renderer_choice_from_environment());
    SceneSnapshot snapshot(scene, size);
    std::expected<void, std::string> outcome;
    {
        py::gil_scoped_release released;
        outcome = write_still_frame(snapshot, renderer_factory(backend), frame, path);
    }
    report(snapshot, outcome, "save_frame failed: ", false);
    finish_rendering(scene);
}

std::vector<std::string> scene_frame_digests(SceneObject& scene, std::uint32_t start, std::uint32_t stop) {
    const FrameRange frames = checked_range(scene, start, stop);
    const FrameSize size = drawn_size(scene);
    const RendererChoice backend = unwrap(renderer_choice_from_environment());
    SceneSnapshot snapshot(scene, size);
    std::expected<std::vector<std::string>, std::string> digests;
    {
        py::gil_scoped_release released;
        digests = frame_digests(snapshot, frames, {renderer_choice_name(backend), kModuleVersion});
    }
    report(snapshot, digests, "frame_digests failed: ", false);
    finish_rendering(scene);
    return std::move(*digests);
}

std::vector<std::uint32_t> scene_segment_starts(const SceneObject& scene) {
    std::vector<std::uint32_t> starts;
    starts.reserve(scene.timeline.segments.size());
    for (const TimelineSegment& segment : scene.timeline.segments) starts.push_back(segment.start_frame);
    return starts;
}

}  // namespace korvel::py_bind
