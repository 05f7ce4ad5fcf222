#pragma once
// The 3D camera through which surfaces are projected onto the scene plane, its checks and
// its named presets.
#include <optional>
#include <string_view>

#include "engine/error.hpp"
#include "engine/shape_record.hpp"

namespace korvel {

struct Camera {
    float yaw = 0.7f;
    float pitch = 0.6f;
    float distance = 3.0f;
    float focal_length = 1.6f;
    float scale = 1.0f;

    friend bool operator==(const Camera&, const Camera&) = default;
};

// "ThreeDCamera.yaw" and ".pitch" finite, then distance, focal_length and scale > 0.
Status check_camera(const Camera& camera);

// The camera of a preset name ("front", "iso", ...), matched exactly.
Result<Camera> camera_preset(std::string_view name);

// The camera's rotation and perspective, with the trigonometry done once.
struct Projection {
    float cy, sy, cp, sp, distance, focal_length, scale;
};
Projection projection_of(const Camera& camera);

// The scene position of a 3D point, or none when it lies behind or too close to the camera.
std::optional<Point> project(const Projection& projection, float x, float y, float z);

}  // namespace korvel
