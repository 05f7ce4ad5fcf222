/*
 * Checks two conversions between time and frames. frame_count_for turns fps and a duration into a
 * frame count. frame_at_time picks the frame index shown at a time on a timeline of a given
 * length. Both return either a value or an error carrying ErrorKind::Value and a message. The
 * tables pin the rounding, the floor of one frame, the 32-bit ceiling, and the range of accepted
 * times.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/frame_count.hpp"

namespace korvel {
namespace {

TEST(FrameCountFor, RoundsHalvesAwayFromZeroAndTakesAtLeastOneFrame) {
    struct Case {
        std::uint32_t fps;
        float seconds;
        std::uint32_t frames;
    };
    // The count is fps * seconds rounded half away from zero, with at least one frame. So 2 fps *
    // 1.25 s = 2.5 gives 3, and zero seconds or zero fps still give 1. 4294967295 fps for one
    // second exactly fills a uint32.
    const std::vector<Case> cases = {
        {30, 1.0f, 30},
        {30, 0.05f, 2},           // 1.5 frames
        {30, 1.0f / 60.0f, 1},    // half a frame
        {2, 1.25f, 3},            // 2.5: away from zero, not to even
        {2, 1.75f, 4},
        {30, 0.0f, 1},
        {30, -0.0f, 1},
        {30, 1e-30f, 1},
        {0, 5.0f, 1},
        {4294967295u, 1.0f, 4294967295u},
        {1, 4294967040.0f, 4294967040u},  // the largest float below 2^32
    };
    // Each case prints its fps and seconds on failure, so a failing row can be found.
    for (const Case& c : cases) {
        const auto frames = frame_count_for(c.fps, c.seconds);
        ASSERT_TRUE(frames) << c.fps << " fps, " << c.seconds << " s";
        EXPECT_EQ(*frames, c.frames) << c.fps << " fps, " << c.seconds << " s";
    }
}

TEST(FrameCountFor, RejectsBadDurations) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        std::uint32_t fps;
        float seconds;
        std::string message;
    };
    // Non-finite input is reported before sign, and any negative value fails, even -1e-30, while
    // -0.0 passes above. 1 fps * 4294967296 s is one frame past the uint32 maximum.
    const std::vector<Case> cases = {
        {30, std::numeric_limits<float>::quiet_NaN(), "run_time must be finite"},
        {30, inf, "run_time must be finite"},
        {30, -inf, "run_time must be finite"},
        {30, -1.0f, "run_time must be >= 0"},
        {30, -1e-30f, "run_time must be >= 0"},
        {1, 4294967296.0f, "run_time produces too many frames"},
        {4294967295u, 1.0000001f, "run_time produces too many frames"},
        {4294967295u, 3.4e38f, "run_time produces too many frames"},
    };
    for (const Case& c : cases) {
        const auto frames = frame_count_for(c.fps, c.seconds);
        ASSERT_FALSE(frames) << c.fps << " fps, " << c.seconds << " s";
        EXPECT_EQ(frames.error().kind, ErrorKind::Value);
        EXPECT_EQ(frames.error().message, c.message);
    }
}

TEST(FrameAtTime, FrameShownAtATime) {
    struct Case {
        std::uint32_t fps, total;
        float seconds;
        std::uint32_t frame;
    };
    // Expected frames are seconds * fps rounded down and capped at total - 1. At 30 fps, 0.033 s
    // gives 0.99 and so frame 0. 1.5 s gives 45, which is capped to 44.
    const std::vector<Case> cases{
        {30, 45, 0.0f, 0},
        {30, 45, 0.1f, 3},
        {30, 45, 7.0f / 30.0f, 7},          // k / fps in 32 bits lands on frame k
        {30, 45, 0.033f, 0},                // just before frame 1 starts
        {30, 45, 1.0f, 30},
        {30, 45, 44.0f / 30.0f, 44},
        {30, 45, 1.5f, 44},                 // the end of the timeline shows its last frame
        {1, 1, 1.0f, 0},
        {24, 100000, 4000.0f, 96000},
        {24, 100000, 4001.0f / 24.0f, 4001},
    };
    for (const Case& c : cases) {
        const auto frame = frame_at_time(c.fps, c.total, c.seconds);
        ASSERT_TRUE(frame) << c.seconds << ": " << frame.error().message;
        EXPECT_EQ(*frame, c.frame) << c.fps << " fps, " << c.seconds << " s";
    }
    // The upper bound in the message is total / fps, here 45 / 30 = 1.5 seconds, and it is
    // inclusive.
    const std::string outside = "save_frame t must be a time within the timeline, [0, 1.5] seconds";
    // Tiny negatives, values just past the end, infinity and NaN all fail with the same message.
    for (const float seconds : {-1e-30f, 1.5001f, std::numeric_limits<float>::infinity(),
                                std::numeric_limits<float>::quiet_NaN()}) {
        const auto frame = frame_at_time(30, 45, seconds);
        ASSERT_FALSE(frame) << seconds;
        EXPECT_EQ(frame.error().kind, ErrorKind::Value);
        EXPECT_EQ(frame.error().message, outside);
    }
}

}  // namespace
}  // namespace korvel
