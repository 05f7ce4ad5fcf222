#include <gtest/gtest.h>

#include "test_support.hpp"
#include "video/progress_line.hpp"

namespace korvel {
namespace {

TEST(ProgressLine, TextShowsCountPercentRateAndTimeLeft) {
    struct Case {
        std::uint32_t done, total;
        double elapsed;
        std::string text;
    };
    const std::vector<Case> cases{
        {0, 120, 0.0, "out.mp4  0/120 frames  0%"},
        {30, 120, 2.0, "out.mp4  30/120 frames  25%  15.0 fps  6s left"},
        {1, 3, 10.0, "out.mp4  1/3 frames  33%  0.1 fps  20s left"},
        {100, 9100, 10.0, "out.mp4  100/9100 frames  1%  10.0 fps  15m00s left"},
        {10, 100010, 1.0, "out.mp4  10/100010 frames  0%  10.0 fps  2h46m left"},
        {120, 120, 8.0, "out.mp4  120/120 frames  100%  15.0 fps  0s left"},
    };
    for (const Case& c : cases) EXPECT_EQ(progress_text("out.mp4", c.done, c.total, c.elapsed), c.text);
}

TEST(ProgressLine, EnvironmentChoosesOnOffOrRefuses) {
    {
        test::ScopedEnv on("KORVEL_PROGRESS", "1");
        const Result<bool> wanted = progress_wanted();
        EXPECT_TRUE(wanted && *wanted);
    }
    {
        test::ScopedEnv off("KORVEL_PROGRESS", "0");
        const Result<bool> wanted = progress_wanted();
        EXPECT_TRUE(wanted && !*wanted);
    }
    for (const char* value : {"", "yes", " 1", "true"}) {
        test::ScopedEnv other("KORVEL_PROGRESS", value);
        const Result<bool> wanted = progress_wanted();
        ASSERT_FALSE(wanted) << value;
        EXPECT_EQ(wanted.error().kind, ErrorKind::Value);
        EXPECT_EQ(wanted.error().message, std::string("KORVEL_PROGRESS must be 0 or 1, not \"") + value + "\"");
    }
}

}  // namespace
}  // namespace korvel
