/*
 * Tests the KORVEL_SCALE frame scale. parse_frame_scale accepts plain decimal numbers in (0, 1]
 * and refuses any other text with a Value error that names the variable and quotes the text.
 * frame_scale_from_environment trims the value and treats a blank value as a scale of 1.
 * scaled_frame_size shrinks both sides to even sizes of at least two.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.hpp"
#include "video/frame_scale.hpp"

namespace korvel {
namespace {

TEST(FrameScale, ValuesGiveAFactorInZeroToOne) {
    struct Case {
        std::string text;
        double scale;
    };
    const std::vector<Case> cases{
        {"1", 1.0}, {"0.5", 0.5}, {"0.25", 0.25}, {"5e-1", 0.5}, {".1", 0.1},
    };
    for (const Case& c : cases) {
        const Result<double> scale = parse_frame_scale(c.text);
        ASSERT_TRUE(scale) << c.text;
        // Exact equality holds because each text parses to the same double as the literal it is
        // compared with.
        EXPECT_EQ(*scale, c.scale) << c.text;
    }
}

TEST(FrameScale, OtherTextsAreRefusedWithTheVariableAndTheAcceptedRange) {
    for (const char* text : {"", "0", "-0.5", "1.01", "2", "nan", "inf", "half", "0.5x", "0,5", "+0.5", "1 2"}) {
        const Result<double> scale = parse_frame_scale(text);
        ASSERT_FALSE(scale) << text;
        EXPECT_EQ(scale.error().kind, ErrorKind::Value);
        EXPECT_EQ(scale.error().message, std::string("KORVEL_SCALE must be a number in (0, 1], not \"") + text + "\"");
    }
}

TEST(FrameScale, EnvironmentFollowsTheRuleOfEveryKorvelVariable) {
    const auto scale_for = [](const char* value) {
        test::ScopedEnv setting("KORVEL_SCALE", value);
        const Result<double> scale = frame_scale_from_environment();
        return scale ? *scale : -1.0;
    };
    // A value that is empty or only white space counts as unset and gives a scale of 1.
    for (const char* blank : {"", "  ", "\t\n"}) EXPECT_EQ(scale_for(blank), 1.0) << blank;
    EXPECT_EQ(scale_for(" 0.5\n"), 0.5);
    test::ScopedEnv invalid("KORVEL_SCALE", " 0 ");
    const Result<double> refused = frame_scale_from_environment();
    ASSERT_FALSE(refused);
    // The error quotes the trimmed text "0" rather than the raw " 0 ".
    EXPECT_EQ(refused.error().message, "KORVEL_SCALE must be a number in (0, 1], not \"0\"");
}

TEST(FrameScale, SidesShrinkToEvenNumbersOfAtLeastTwo) {
    struct Case {
        std::uint32_t width, height;
        double scale;
        std::uint32_t scaled_width, scaled_height;
    };
    // Scaled sides round down to even numbers: 854*0.5 = 427 becomes 426, and 362*0.5 = 181
    // becomes 180. A scale of 1 leaves odd sides such as 1281 as they are. Tiny results are raised
    // to 2, so 10*0.01 = 0.1 gives 2.
    const std::vector<Case> cases{
        {1280, 720, 0.5, 640, 360}, {1920, 1080, 0.5, 960, 540}, {854, 480, 0.5, 426, 240},
        {642, 362, 0.5, 320, 180},  {1281, 721, 1.0, 1281, 721}, {1280, 720, 0.3, 384, 216},
        {1000, 10, 0.01, 10, 2},    {1000, 1000, 0.7, 700, 700},  {16, 16, 1e-6, 2, 2},
    };
    for (const Case& c : cases) {
        const FrameSize size = scaled_frame_size(c.width, c.height, c.scale);
        EXPECT_EQ(size.width, c.scaled_width) << c.width << " x " << c.scale;
        EXPECT_EQ(size.height, c.scaled_height) << c.height << " x " << c.scale;
    }
}

}  // namespace
}  // namespace korvel
