/*
 * Checks cameras, looks up named presets and projects 3D points onto the scene plane.
 * projection_of takes the cosines and sines of yaw and pitch once. project then rotates a point by
 * yaw and by pitch, adds the camera distance, and divides by depth for perspective.
 */
#include "engine/camera.hpp"

#include <array>
#include <cmath>

#include "engine/checks.hpp"
#include "engine/messages.hpp"

namespace korvel {

// Stops at the first failing field, in declaration order.
Status check_camera(const Camera& camera) {
    if (auto s = check_finite(camera.yaw, "ThreeDCamera.yaw"); !s) return s;
    if (auto s = check_finite(camera.pitch, "ThreeDCamera.pitch"); !s) return s;
    if (auto s = check_positive(camera.distance, "ThreeDCamera.distance"); !s) return s;
    if (auto s = check_positive(camera.focal_length, "ThreeDCamera.focal_length"); !s) return s;
    return check_positive(camera.scale, "ThreeDCamera.scale");
}

namespace {

struct Preset {
    std::string_view name;
    Camera camera;
};

// Fields are in Camera order: yaw, pitch, distance, focal_length, scale. Yaw and pitch are
// radians, since cos and sin take them. Aliases repeat identical cameras.
constexpr std::array kPresets{
    Preset{"front", {0.0f, 0.0f, 3.2f, 1.6f, 1.0f}},
    Preset{"iso", {0.7853982f, 0.6155f, 3.6f, 1.6f, 1.0f}},
    Preset{"isometric", {0.7853982f, 0.6155f, 3.6f, 1.6f, 1.0f}},
    Preset{"top", {0.0f, 1.5207964f, 3.2f, 1.6f, 1.0f}},
    Preset{"top_down", {0.0f, 1.5207964f, 3.2f, 1.6f, 1.0f}},
    Preset{"side", {1.5707964f, 0.0f, 3.2f, 1.6f, 1.0f}},
    Preset{"three_quarter", {1.05f, 0.4f, 3.4f, 1.6f, 1.0f}},
    Preset{"three-quarter", {1.05f, 0.4f, 3.4f, 1.6f, 1.0f}},
    Preset{"3q", {1.05f, 0.4f, 3.4f, 1.6f, 1.0f}},
};

}  // namespace

Result<Camera> camera_preset(std::string_view name) {
    // Linear search with an exact, case-sensitive match on the name.
    for (const Preset& preset : kPresets) {
        if (preset.name == name) return preset.camera;
    }
    return value_error("unknown camera preset " + quoted(name) +
                       " (expected 'front', 'iso', 'top', 'side', or 'three_quarter')");
}

Projection projection_of(const Camera& c) {
    return {std::cos(c.yaw),   std::sin(c.yaw), std::cos(c.pitch), std::sin(c.pitch),
            c.distance,        c.focal_length,  c.scale};
}

std::optional<Point> project(const Projection& p, float x, float y, float z) {
    // The yaw rotation mixes x and z and leaves y as it is.
    const float xr = p.cy * x + p.sy * z;
    const float zr = p.cy * z - p.sy * x;
    const float yr = p.cp * y - p.sp * zr;
    // Adding the distance puts the origin that many units in front of the camera.
    const float depth = p.cp * zr + p.sp * y + p.distance;
    // Points at depth 0.05 or less, including those behind the camera, are dropped before the
    // division.
    if (depth <= 0.05f) return std::nullopt;
    // Example with the front preset (yaw 0, pitch 0, distance 3.2, focal 1.6, scale 1): the point
    // (1, 0, 0) has depth 3.2 and maps to x = 1.6 / 3.2 = 0.5.
    return Point{xr * p.focal_length / depth * p.scale, yr * p.focal_length / depth * p.scale};
}

}  // namespace korvel
