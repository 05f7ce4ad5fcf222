/*
 * Tests 3D camera checks, the named camera presets, point projection, and the wireframes drawn for
 * sphere and torus surfaces. A Camera holds yaw, pitch, distance, focal length and scale;
 * camera_preset builds one by name and projection_of turns it into a Projection that project
 * applies to single points. sphere_wireframe and torus_wireframe emit two projected segments per
 * grid cell and leave out pieces whose ends cannot be projected. Field checks report the first
 * failing field, so case order matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/camera.hpp"
#include "engine/checks.hpp"
#include "engine/wireframe.hpp"

namespace korvel {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// An empty string stands for success, so passing and failing cases share one table.
std::string message_of(const Status& s) { return s ? "" : s.error().message; }

TEST(Camera, ChecksFieldsInOrder) {
    struct Case {
        Camera camera;
        const char* message;
    };
    const Case cases[] = {
        {{kInf, kNaN, 0, 0, 0}, "ThreeDCamera.yaw must be finite"},
        {{-1.0f, kNaN, 0, 0, 0}, "ThreeDCamera.pitch must be finite"},
        {{0, 0, 0, 0, 0}, "ThreeDCamera.distance must be a finite value > 0"},
        {{0, 0, -1, 0, 0}, "ThreeDCamera.distance must be a finite value > 0"},
        {{0, 0, 1, kInf, 0}, "ThreeDCamera.focal_length must be a finite value > 0"},
        {{0, 0, 1, 1, kNaN}, "ThreeDCamera.scale must be a finite value > 0"},
        {{-5, 0, 1e-45f, 1e-45f, 1e-45f}, ""},  // negative yaw and subnormals are fine
    };
    for (const Case& c : cases) EXPECT_EQ(message_of(check_camera(c.camera)), c.message);
}

TEST(Camera, PresetsByNameAndAlias) {
    struct Case {
        const char* name;
        float yaw, pitch, distance;
    };
    const Case cases[] = {
        {"front", 0, 0, 3.2f},           {"iso", 0.7853982f, 0.6155f, 3.6f},
        {"isometric", 0.7853982f, 0.6155f, 3.6f}, {"top", 0, 1.5207964f, 3.2f},
        {"top_down", 0, 1.5207964f, 3.2f}, {"side", 1.5707964f, 0, 3.2f},
        {"three_quarter", 1.05f, 0.4f, 3.4f}, {"three-quarter", 1.05f, 0.4f, 3.4f},
        {"3q", 1.05f, 0.4f, 3.4f},
    };
    for (const Case& c : cases) {
        const Result<Camera> camera = camera_preset(c.name);
        ASSERT_TRUE(camera) << c.name;
        EXPECT_EQ(camera->yaw, c.yaw) << c.name;
        EXPECT_EQ(camera->pitch, c.pitch) << c.name;
        EXPECT_EQ(camera->distance, c.distance) << c.name;
        EXPECT_EQ(camera->focal_length, 1.6f);
        EXPECT_EQ(camera->scale, 1.0f);
        EXPECT_TRUE(check_camera(*camera));
    }
    // Names are matched with exact case, and the unknown name is echoed with quotes, backslashes
    // and newlines escaped.
    EXPECT_EQ(camera_preset("Front").error().message,
              "unknown camera preset \"Front\" (expected 'front', 'iso', 'top', 'side', or 'three_quarter')");
    EXPECT_EQ(camera_preset("a\"b\\\n").error().message,
              "unknown camera preset \"a\\\"b\\\\\\n\" (expected 'front', 'iso', 'top', 'side', or 'three_quarter')");
}

// The values here fit depth = 3.2 + z and a screen coordinate of 1.6 · coordinate / depth: x = 1
// at z = 0 gives 1.6 / 3.2 = 0.5.
TEST(Camera, FrontProjection) {
    const Projection front = projection_of(*camera_preset("front"));
    const auto p = project(front, 1, 0, 0);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x, 0.5f);
    EXPECT_EQ(p->y, 0.0f);
    EXPECT_FALSE(project(front, 0, 0, -3.2f));   // depth 0
    // Depths of 0 and 0.05 are refused while 0.1 projects, so points just in front of the camera
    // are treated as hidden.
    EXPECT_FALSE(project(front, 0, 0, -3.15f));  // depth 0.05: still hidden
    EXPECT_TRUE(project(front, 0, 0, -3.1f));
    // Nearer points look larger; y stays up.
    EXPECT_EQ(project(front, 0, 1, -1.6f)->y, 1.0f);
}

// Sphere checks run radius, u_steps, v_steps, then thickness; torus checks run major radius, minor
// radius, both segment counts, then thickness; each case fixes the earlier fields so only the next
// one fails.
TEST(Camera, SurfaceChecksInOrder) {
    struct Case {
        Status status;
        const char* message;
    };
    const Case cases[] = {
        {check_sphere({0, kRed, 2, 1, 0}), "SphereSurface.radius must be a finite value > 0"},
        {check_sphere({1, kRed, 2, 1, 0}), "SphereSurface: u_steps must be >= 3"},
        {check_sphere({1, kRed, 3, 1, 0}), "SphereSurface: v_steps must be >= 2"},
        {check_sphere({1, kRed, 3, 2, kNaN}), "SphereSurface.thickness must be a finite value > 0"},
        {check_sphere({1, kRed, 3, 2, 0.01f}), ""},
        {check_torus({kInf, 0, kRed, 2, 2, 0}), "TorusSurface.major_radius must be a finite value > 0"},
        {check_torus({1, 0, kRed, 2, 2, 0}), "TorusSurface.minor_radius must be a finite value > 0"},
        {check_torus({1, 0.3f, kRed, 2, 2, 0}), "TorusSurface: major_segments must be >= 3"},
        {check_torus({1, 0.3f, kRed, 3, 2, 0}), "TorusSurface: minor_segments must be >= 3"},
        {check_torus({1, 0.3f, kRed, 3, 3, -1}), "TorusSurface.thickness must be a finite value > 0"},
        {check_torus({1, 0.3f, kRed, 3, 3, 0.1f}), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(message_of(c.status), c.message);
}

TEST(Wireframe, DefaultSphereFromFrontEmitsParallelsThenMeridiansPerCell) {
    const prim::SphereSurface sphere{1.0f, kRed, 12, 8, 0.01f};
    const Camera front = *camera_preset("front");
    const std::vector<WireSegment> wires = sphere_wireframe(sphere, front);
    // From 3.2 units away every point of a unit sphere is visible: 2 x 12 x 8 pieces.
    ASSERT_EQ(wires.size(), 192u);
    const Projection p = projection_of(front);
    // Cell (0, 0): the south-pole parallel piece (a dot), then the meridian piece upward.
    const Point pole = *project(p, 0, -1, 0);
    EXPECT_NEAR(wires[0].x1, pole.x, 1e-6f);
    EXPECT_NEAR(wires[0].y1, pole.y, 1e-6f);
    EXPECT_NEAR(std::hypot(wires[0].x2 - wires[0].x1, wires[0].y2 - wires[0].y1), 0.0f, 1e-6f);
    EXPECT_GT(wires[1].y2, wires[1].y1);
    for (const WireSegment& w : wires) {
        EXPECT_EQ(w.thickness, 0.01f);
        EXPECT_EQ(w.color.r, 1.0f);
    }
    // v_steps 2 draws like 3 latitude bands.
    EXPECT_EQ(sphere_wireframe({1.0f, kRed, 3, 2, 0.01f}, front).size(), 18u);
}

TEST(Wireframe, PiecesWithAHiddenEndAreLeftOut) {
    // A camera inside a big sphere, close to its far side: only pieces in front remain.
    const Camera inside{0, 0, 0.5f, 1.6f, 1.0f};
    const prim::SphereSurface sphere{1.0f, kRed, 12, 8, 0.01f};
    const std::vector<WireSegment> wires = sphere_wireframe(sphere, inside);
    EXPECT_GT(wires.size(), 0u);
    EXPECT_LT(wires.size(), 192u);
    for (const WireSegment& w : wires) EXPECT_TRUE(std::isfinite(w.x1) && std::isfinite(w.y2));
    // Every point too close to the camera: nothing.
    EXPECT_TRUE(sphere_wireframe({0.01f, kRed, 12, 8, 0.01f}, Camera{0, 0, 0.01f, 1.6f, 1.0f}).empty());
}

TEST(Wireframe, DefaultTorus) {
    const prim::TorusSurface torus{1.0f, 0.3f, kWhite, 20, 12, 0.008f};
    const std::vector<WireSegment> wires = torus_wireframe(torus, *camera_preset("iso"));
    // 480 = 2 × 20 × 12 pieces, one pair per grid cell.
    EXPECT_EQ(wires.size(), 480u);
    // Counts below 3 draw as 3.
    EXPECT_EQ(torus_wireframe({1.0f, 0.3f, kWhite, 1, 0, 0.01f}, *camera_preset("iso")).size(), 18u);
    // The first piece runs along the major circle from u = 0 at t = 0: from (1.3, 0, 0).
    const Projection front = projection_of(*camera_preset("front"));
    const std::vector<WireSegment> front_wires = torus_wireframe(torus, *camera_preset("front"));
    // The major radius 1 plus the minor radius 0.3 puts the first point at (1.3, 0, 0).
    const Point start = *project(front, 1.3f, 0, 0);
    EXPECT_EQ(front_wires[0].x1, start.x);
    EXPECT_EQ(front_wires[0].y1, start.y);
}

}  // namespace
}  // namespace korvel
