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

}  // namespace
}  // namespace korvel
