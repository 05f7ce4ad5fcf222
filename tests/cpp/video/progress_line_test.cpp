/*
 * Checks the progress line. progress_text formats the done and total frame counts, the percent,
 * the frame rate and the time left from the elapsed seconds. progress_wanted reads KORVEL_PROGRESS
 * to turn the line on or off, or to refuse the value. Each environment case sets the variable
 * through ScopedEnv, which restores it when its scope ends.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "test_support.hpp"
#include "os/environment.hpp"
#include "video/progress_line.hpp"

namespace korvel {
namespace {

TEST(ProgressLine, TextShowsCountPercentRateAndTimeLeft) {
    struct Case {
        std::uint32_t done, total;
        double elapsed;
        std::string text;
    };
    // Rate is done frames over elapsed seconds, and time left is remaining frames over rate. For
    // example, 30 frames in 2 s is 15.0 fps, and 90 left take 6 s. 9000 left at 10 fps take 900 s,
    // shown as 15m00s. 100000 left at 10 fps take 10000 s, shown as 2h46m with the seconds
    // dropped. With nothing done and no time elapsed, only the count and percent appear.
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
    // Whitespace around the 1 is trimmed before the value is judged, so all three turn the line
    // on.
    for (const char* value : {"1", " 1", "1\n"}) {
        test::ScopedEnv on("KORVEL_PROGRESS", value);
        const Result<bool> wanted = progress_wanted();
        EXPECT_TRUE(wanted && *wanted) << value;
    }
    {
        test::ScopedEnv off("KORVEL_PROGRESS", "0");
        const Result<bool> wanted = progress_wanted();
        EXPECT_TRUE(wanted && !*wanted);
    }
    {
        // Blank is unset: shown when standard error is a terminal.
        test::ScopedEnv blank("KORVEL_PROGRESS", " ");
        const Result<bool> wanted = progress_wanted();
        EXPECT_TRUE(wanted && *wanted == (::isatty(STDERR_FILENO) == 1));
    }
    // Any value other than 0, 1 or blank is a Value error. The message quotes the value after
    // trim_setting, so " 2 " appears as "2".
    for (const char* value : {"yes", " 2 ", "true"}) {
        test::ScopedEnv other("KORVEL_PROGRESS", value);
        const Result<bool> wanted = progress_wanted();
        ASSERT_FALSE(wanted) << value;
        EXPECT_EQ(wanted.error().kind, ErrorKind::Value);
        EXPECT_EQ(wanted.error().message,
                  "KORVEL_PROGRESS must be 0 or 1, not \"" + std::string(trim_setting(value)) + "\"");
    }
}

}  // namespace
}  // namespace korvel
