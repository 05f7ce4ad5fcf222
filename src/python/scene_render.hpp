#pragma once
#include <string>

#include "python/scene.hpp"

namespace korvel::py_bind {

// Scene.render: re-checks, snapshots the scene, runs the frame loop and reports
// (a stored callback error wins over a failure of the loop). Raises on failure.
void render_scene(SceneObject& scene, const std::string& path);

}  // namespace korvel::py_bind
