#include "python/scene_render.hpp"

#include <optional>
#include <vector>

#include "engine/frame_count.hpp"
#include "engine/scene_config.hpp"
#include "python/convert.hpp"
#include "python/packaged_ffmpeg.hpp"
#include "python/scene_snapshot.hpp"
#include "python/scene_values.hpp"
#include "render/renderer_choice.hpp"
#include "video/frame_loop.hpp"
#include "video/png_file.hpp"
#include "video/progress_line.hpp"

namespace korvel::py_bind {

namespace {

// The checks render and save_frame make before anything runs.
void check_renderable(const SceneObject& scene) {
    unwrap(check_scene_size(scene.width, scene.height, scene.fps));
    if (scene.timeline.total_frames == 0) {
        raise(Error{ErrorKind::OS, "timeline is empty \u2014 call play() or wait() before render()"});
    }
}

// Raises what ended a render, in this order: a signal handler's or callback's interrupting
// exception, the stored callback error, then the driver's failure as OSError "{prefix}{text}"
// (noting a missing ffmpeg when the render `encodes`).
void report(const SceneSnapshot& snapshot, const std::expected<void, std::string>& outcome, const char* prefix,
            bool encodes) {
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

// Builds frames 0 to `frame` in order, as a render does, so callbacks see the same sequence
// (without callbacks no frame depends on an earlier one), then draws only `frame` and writes
// it as a PNG file.
std::expected<void, std::string> render_still(SceneSnapshot& snapshot, RendererChoice backend, std::uint32_t frame,
                                              const std::string& path) {
    const FrameConfig config = snapshot.frame_config();
    auto renderer = create_renderer(backend, config.width, config.height);
    if (!renderer) return std::unexpected(display_text(renderer.error()));
    const std::uint32_t first = snapshot.has_callbacks() ? 0 : frame;
    for (std::uint32_t earlier = first; earlier < frame; ++earlier) {
        snapshot.render_state(earlier);
        if (snapshot.pending_error()) return {};
    }
    std::vector<std::uint8_t> pixels(std::size_t{config.width} * config.height * 4);
    const DrawList items = snapshot.draw_items(frame);
    if (snapshot.pending_error()) return {};
    if (auto rendered = (*renderer)->render_frame(snapshot.background(frame), items, pixels); !rendered) {
        return std::unexpected(display_text(rendered.error()));
    }
    auto encoded = encode_png(config.width, config.height, pixels);
    if (!encoded) return std::unexpected(std::move(encoded.error().message));
    if (Status written = replace_file(path, *encoded); !written) return std::unexpected(std::move(written.error().message));
    return {};
}

// After a successful render: every animated tracker at its final value, then state re-evaluated.
void finish_rendering(SceneObject& scene) {
    finish_trackers(scene.value_tracks);
    sync_state_or_raise(scene.state);
}

}  // namespace

void render_scene(SceneObject& scene, const std::string& path) {
    check_renderable(scene);
    const RendererChoice backend = unwrap(renderer_choice_from_environment());
    const bool show_progress = unwrap(progress_wanted());
    SceneSnapshot snapshot(scene);
    std::optional<ProgressLine> progress;
    if (show_progress) snapshot.show_progress(progress.emplace(path, snapshot.frame_config().frame_count));
    std::expected<void, std::string> outcome;
    {
        // Other Python threads run while frames are drawn and written.
        py::gil_scoped_release released;
        outcome = run_frame_loop(snapshot, path, renderer_factory(backend));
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

void save_scene_frame(SceneObject& scene, const std::string& path, std::optional<float> seconds) {
    check_renderable(scene);
    const std::uint32_t frames = scene.timeline.total_frames;
    const std::uint32_t frame = seconds ? unwrap(frame_at_time(scene.fps, frames, *seconds)) : frames - 1;
    const RendererChoice backend = unwrap(renderer_choice_from_environment());
    SceneSnapshot snapshot(scene);
    std::expected<void, std::string> outcome;
    {
        py::gil_scoped_release released;
        outcome = render_still(snapshot, backend, frame, path);
    }
    report(snapshot, outcome, "save_frame failed: ", false);
    finish_rendering(scene);
}

}  // namespace korvel::py_bind
