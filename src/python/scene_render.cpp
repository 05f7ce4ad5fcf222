#include "python/scene_render.hpp"

#include "engine/scene_config.hpp"
#include "python/convert.hpp"
#include "python/scene_snapshot.hpp"
#include "python/scene_values.hpp"
#include "render/renderer_choice.hpp"
#include "video/frame_loop.hpp"

namespace korvel::py_bind {

void render_scene(SceneObject& scene, const std::string& path) {
    unwrap(check_scene_size(scene.width, scene.height, scene.fps));
    if (scene.timeline.total_frames == 0) {
        raise(Error{ErrorKind::OS, "timeline is empty \u2014 call play() or wait() before render()"});
    }
    const RendererChoice backend = unwrap(renderer_choice_from_environment());
    SceneSnapshot snapshot(scene);
    auto outcome = run_frame_loop(snapshot, path, renderer_factory(backend));
    if (auto stored = snapshot.pending_error()) raise(Error{ErrorKind::Value, *stored});
    if (!outcome) raise(Error{ErrorKind::OS, "render failed: " + outcome.error()});
    finish_trackers(scene.value_tracks);
    sync_state_or_raise(scene.state);
}

}  // namespace korvel::py_bind
