#pragma once
#include <optional>
#include <string>

#include "python/scene.hpp"

namespace korvel::py_bind {

// Scene.render: re-checks, snapshots the scene, runs the frame loop and reports
// (a stored callback error wins over a failure of the loop). Raises on failure.
void render_scene(SceneObject& scene, const std::string& path);

// Scene.save_frame: the frame at `seconds` (none: the last one) as a PNG file at `path`, with
// the callbacks of every earlier frame run as render runs them. Raises as render does.
void save_scene_frame(SceneObject& scene, const std::string& path, std::optional<float> seconds);

}  // namespace korvel::py_bind
