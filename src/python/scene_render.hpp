#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "python/scene.hpp"

namespace korvel::py_bind {

// Scene.render: re-checks, snapshots the scene, runs the frame loop and reports
// (a stored callback error wins over a failure of the loop). Raises on failure.
void render_scene(SceneObject& scene, const std::string& path);

// Scene.save_frame: the frame at `seconds` (none: the last one) as a PNG file at `path`, with
// the callbacks of every earlier frame run as render runs them. Raises as render does.
void save_scene_frame(SceneObject& scene, const std::string& path, std::optional<float> seconds);

// Scene.render_range: the frames [start, stop) as a video of their own, each with the pixels it
// has in the whole video (callbacks run for every earlier frame). Checks, raises and cleans up
// as render does; a bad range is a ValueError naming the valid one.
void render_scene_range(SceneObject& scene, const std::string& path, std::uint32_t start, std::uint32_t stop);

// Scene.frame_digests: one digest per frame of [start, stop) of what decides its pixels;
// runs callbacks as render_range does and draws nothing.
std::vector<std::string> scene_frame_digests(SceneObject& scene, std::uint32_t start, std::uint32_t stop);

// Scene.segment_starts: the first frame of every play and wait, in order.
std::vector<std::uint32_t> scene_segment_starts(const SceneObject& scene);

}  // namespace korvel::py_bind
