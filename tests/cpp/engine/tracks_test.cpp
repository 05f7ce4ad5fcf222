/*
 * Checks how ValueTrack and CameraTrack turn keyframes into a value per frame, and how
 * add_camera_keyframe and set_camera build and guard a camera track. Before the first keyframe a
 * track gives its base. Inside a keyframe it interpolates by the rate function, and the keyframe's
 * last frame shows the completed value. After that it holds the last completed value.
 */
#include <gtest/gtest.h>

#include "engine/tracks.hpp"

namespace korvel {
namespace {

TEST(ValueTrack, FollowsKeyframesAndHoldsBetweenThem) {
    // base 5; frames 10..19 go 0 -> 10; frames 30..33 go 10 -> 20 (there and back).
    const ValueTrack track{{{10, 20, 0.0f, 10.0f, RateFunction::Linear},
                            {30, 34, 10.0f, 20.0f, RateFunction::ThereAndBack}},
                           5.0f};
    struct Case {
        std::uint32_t frame;
        float value;
    };
    // Frame 11 is 1/10 of the way from 0 to 10, and frame 19, the keyframe's last, gives 10 rather
    // than 9. Frames 25 and 99 hold 10, and frames 30 and 33 give 10 at both ends of the
    // there-and-back keyframe.
    const Case cases[] = {{0, 5.0f},  {9, 5.0f},   {10, 0.0f},  {11, 1.0f},  {18, 8.0f},
                          {19, 10.0f}, {25, 10.0f}, {30, 10.0f}, {33, 10.0f}, {99, 10.0f}};
    for (const Case& c : cases) EXPECT_EQ(value_at(track, c.frame), c.value) << c.frame;
    EXPECT_EQ(final_value(track), 10.0f);  // there_and_back ends where it started
    EXPECT_EQ(final_value(ValueTrack{{}, 3.0f}), 3.0f);
}

TEST(CameraTrack, InterpolatesEveryFieldIndependently) {
    const Camera a{0, 0, 2, 1, 1};
    const Camera b{1, 2, 4, 3, 5};
    const CameraTrack track{{{0, 4, a, b, RateFunction::Linear}}, Camera{}};
    // Frame 2 of the 0..4 keyframe is halfway, so each field is the mean of a's and b's; yaw is (0
    // + 1) / 2 = 0.5 and scale is (1 + 5) / 2 = 3.
    const Camera mid = camera_at(track, 2);
    EXPECT_EQ(mid.yaw, 0.5f);
    EXPECT_EQ(mid.pitch, 1.0f);
    EXPECT_EQ(mid.distance, 3.0f);
    EXPECT_EQ(mid.focal_length, 2.0f);
    EXPECT_EQ(mid.scale, 3.0f);
    // Frame 3, the keyframe's last, shows the target scale of 5.
    EXPECT_EQ(camera_at(track, 3).scale, 5.0f);
    EXPECT_EQ(final_camera(track).distance, 4.0f);
    EXPECT_EQ(final_camera(CameraTrack{{}, a}).distance, 2.0f);
    // Without a track the passed camera is used; with one, the track's value wins, here a's yaw of
    // 0.
    EXPECT_EQ(camera_for_frame(std::nullopt, b, 2).yaw, 1.0f);
    EXPECT_EQ(camera_for_frame(track, b, 0).yaw, 0.0f);
}

}  // namespace
}  // namespace korvel

namespace korvel {
namespace {

TEST(CameraTrack, PlayAndSetCameraRules) {
    std::optional<CameraTrack> track;
    Camera camera;
    const Camera side = *camera_preset("side");
    // With no track yet, set_camera changes the camera directly.
    ASSERT_TRUE(set_camera(track, camera, side));
    EXPECT_EQ(camera.yaw, side.yaw);

    // A bad target: the play fails, the new track stays without keyframes, set_camera still works
    // and drops that track.
    Camera bad = side;
    bad.distance = 0;
    EXPECT_EQ(add_camera_keyframe(track, camera, 0, 10, bad, RateFunction::Linear).error().message,
              "ThreeDCamera.distance must be a finite value > 0");
    ASSERT_TRUE(track);
    EXPECT_TRUE(track->keyframes.empty());
    // set_camera drops a track that has no keyframes.
    ASSERT_TRUE(set_camera(track, camera, Camera{}));
    EXPECT_FALSE(track);

    const Camera front = *camera_preset("front");
    ASSERT_TRUE(add_camera_keyframe(track, camera, 10, 20, front, RateFunction::Linear));
    ASSERT_TRUE(add_camera_keyframe(track, camera, 20, 30, side, RateFunction::ThereAndBack));
    // The base is the camera as it stood at the first keyframe, which the set_camera above reset
    // to Camera{}.
    EXPECT_EQ(track->base.yaw, Camera{}.yaw);
    EXPECT_EQ(track->keyframes[1].from.yaw, front.yaw);  // from the end of the first animation
    EXPECT_EQ(camera.yaw, front.yaw);                    // there_and_back comes back
    // Frame 5 is before the first keyframe at 10, so the base is shown.
    EXPECT_EQ(camera_at(*track, 5).yaw, Camera{}.yaw);
    EXPECT_EQ(set_camera(track, camera, side).error().message,
              "set_camera cannot be used after camera animation has started; use AnimateCamera instead");
}

}  // namespace
}  // namespace korvel
