/*
 * Tests how an H.264 encoder for ffmpeg is found and chosen. encoder_listed is checked against
 * saved encoder lists and single lines, and encoder_available against the ffmpeg found on PATH.
 * choose_encoder runs with a FakeProbe that answers from a set and records every name it is asked
 * about, so each test can check both the chosen encoder and the order and number of probes. The
 * final test goes through the KORVEL_FFMPEG_ENCODER variable and VideoEncoder::start, and both
 * depend on the machine's ffmpeg.
 */
#include <gtest/gtest.h>

#include <set>

#include "test_support.hpp"
#include "video/encoder_choice.hpp"
#include "video/encoder_probe.hpp"
#include "video/video_encoder.hpp"

namespace korvel {
namespace {

const std::string kDataDir = KORVEL_TEST_DATA_DIR "/video/";

// A name is listed only when it is the whole second white-space-separated field of some line; a
// match elsewhere on the line or a partial match does not count.
TEST(EncoderProbe, ListedMeansSecondFieldEqualsTheName) {
    const std::string x264_list = test::read_file(kDataDir + "encoders_libx264.txt");
    EXPECT_TRUE(encoder_listed(x264_list, "libx264"));
    EXPECT_TRUE(encoder_listed(x264_list, "libx264rgb"));
    EXPECT_FALSE(encoder_listed(x264_list, "libopenh264"));
    EXPECT_FALSE(encoder_listed(x264_list, "h264"));    // only in descriptions
    EXPECT_FALSE(encoder_listed(x264_list, "V....D"));  // the flags column
    EXPECT_FALSE(encoder_listed(x264_list, ""));

    const std::string openh264_list = test::read_file(kDataDir + "encoders_openh264_crlf.txt");
    EXPECT_TRUE(encoder_listed(openh264_list, "libopenh264"));
    EXPECT_FALSE(encoder_listed(openh264_list, "libx264"));
    // In the CRLF list the carriage return is not part of the field, so a name that carries the \r
    // does not match.
    EXPECT_FALSE(encoder_listed(openh264_list, "libopenh264\r"));
}

TEST(EncoderProbe, LineShapes) {
    struct Case {
        std::string list;
        bool listed;
    };
    const Case cases[] = {
        {" V....D libx264 H.264 encoder", true},
        {" V....D libx264rgb libx264 H.264 RGB", false},
        {"V....D\tlibx264\r\n", true},
        {"libx264", false},
        {" V....D libx264", true},
        {"\n\n V....D libx264 x\n", true},
        {" V....D  libx264x", false},
    };
    for (const Case& c : cases) EXPECT_EQ(encoder_listed(c.list, "libx264"), c.listed) << c.list;
}

TEST(EncoderProbe, AsksTheFfmpegOnPath) {
    EXPECT_TRUE(encoder_available("libx264"));  // the machine's ffmpeg is built with it
    EXPECT_FALSE(encoder_available("nosuch"));
    test::TempDir empty;
    // With PATH set to an empty directory no ffmpeg can be found, and that shows up as not
    // available rather than as a failure.
    test::ScopedEnv path("PATH", empty.path().string());
    EXPECT_FALSE(encoder_available("libx264"));
}

// A probe that offers `names` and remembers what it was asked.
struct FakeProbe {
    explicit FakeProbe(std::set<std::string> offered = {}) : names(std::move(offered)) {}
    std::set<std::string> names;
    std::vector<std::string> asked;
    // The returned probe captures this, so the FakeProbe must outlive every probe it hands out.
    EncoderProbe probe() {
        return [this](std::string_view name) {
            asked.emplace_back(name);
            return names.contains(std::string(name));
        };
    }
};

// Folds the result into one string, either the encoder name or "error: " plus the message, so
// cases compare with a single EXPECT_EQ.
std::string chosen(std::optional<std::string_view> requested, EncoderConfig config, FakeProbe& fake) {
    const Result<std::string> encoder = choose_encoder(requested, config, fake.probe());
    return encoder ? *encoder : "error: " + encoder.error().message;
}

TEST(EncoderChoice, RequestedEncoder) {
    const EncoderConfig hd{1280, 720, 30};
    FakeProbe both{{"libx264", "libopenh264"}};
    // Requested names are trimmed of Unicode white space, including the no-break space in the next
    // case, and each request is probed exactly once.
    EXPECT_EQ(chosen(" libx264 ", hd, both), "libx264");
    EXPECT_EQ(chosen("\tlibopenh264\xC2\xA0", hd, both), "libopenh264");
    EXPECT_EQ(chosen("nosuch", hd, both), "error: ffmpeg encoder 'nosuch' is not available");
    // Only the outer white space is trimmed; the inner space stays, and the error quotes the name
    // as it was probed.
    EXPECT_EQ(chosen(" no such ", hd, both), "error: ffmpeg encoder 'no such' is not available");
    EXPECT_EQ(both.asked, (std::vector<std::string>{"libx264", "libopenh264", "nosuch", "no such"}));

    FakeProbe counting{{"libx264"}};
    // A blank request is an error, whether it is empty or only spaces.
    EXPECT_EQ(chosen("  ", hd, counting), "error: KORVEL_FFMPEG_ENCODER must not be empty");
    EXPECT_EQ(chosen("", hd, counting), "error: KORVEL_FFMPEG_ENCODER must not be empty");
    EXPECT_TRUE(counting.asked.empty());  // rejected before ffmpeg runs
}

TEST(EncoderChoice, AutomaticChoicePrefersLibx264) {
    const EncoderConfig hd{1280, 720, 30};
    FakeProbe both{{"libx264", "libopenh264"}};
    EXPECT_EQ(chosen(std::nullopt, hd, both), "libx264");
    // Once libx264 is found, libopenh264 is never asked about.
    EXPECT_EQ(both.asked, std::vector<std::string>{"libx264"});

    FakeProbe openh264{{"libopenh264"}};
    EXPECT_EQ(chosen(std::nullopt, hd, openh264), "libopenh264");
    EXPECT_EQ(openh264.asked, (std::vector<std::string>{"libx264", "libopenh264"}));

    FakeProbe none;
    EXPECT_EQ(chosen(std::nullopt, hd, none),
              "error: ffmpeg has no supported H.264 encoder; tried libx264 and libopenh264");
}

// Each case shows one rule. With only libopenh264 offered, a side below 16 in either direction is
// an error. A request for libopenh264 that is too small fails and does not fall back to libx264.
// The automatic choice still picks libx264 when both are offered. libx264 accepts frames as small
// as 2x2.
TEST(EncoderChoice, Libopenh264NeedsSixteenPixelsEachWay) {
    const std::string too_small = "error: libopenh264 requires width and height to be at least 16 pixels";
    struct Case {
        std::optional<std::string_view> requested;
        std::set<std::string> offered;
        EncoderConfig config;
        std::string result;
    };
    const Case cases[] = {
        {std::nullopt, {"libopenh264"}, {15, 100, 30}, too_small},
        {std::nullopt, {"libopenh264"}, {100, 15, 30}, too_small},
        {std::nullopt, {"libopenh264"}, {16, 16, 30}, "libopenh264"},
        {" libopenh264", {"libopenh264", "libx264"}, {15, 100, 30}, too_small},
        {std::nullopt, {"libopenh264", "libx264"}, {15, 100, 30}, "libx264"},
        {"libx264", {"libx264"}, {2, 2, 30}, "libx264"},
    };
    for (const Case& c : cases) {
        FakeProbe fake{c.offered};
        EXPECT_EQ(chosen(c.requested, c.config, fake), c.result) << c.config.width << "x" << c.config.height;
    }
}

TEST(EncoderChoice, ReadsTheEnvironmentWhenStarting) {
    const EncoderConfig tiny{16, 16, 30};
    {
        test::ScopedEnv requested("KORVEL_FFMPEG_ENCODER", " libx264 ");
        // The one-argument choose_encoder reads the request from the environment and probes the
        // real ffmpeg, so the trimmed value resolves to libx264.
        EXPECT_EQ(choose_encoder(tiny).value_or("error"), "libx264");
    }
    {
        test::ScopedEnv requested("KORVEL_FFMPEG_ENCODER", "nosuch");
        const auto started = VideoEncoder::start("/dev/null", tiny);
        ASSERT_FALSE(started);
        EXPECT_EQ(started.error().message, "ffmpeg encoder 'nosuch' is not available");
    }
    {
        // Not valid UTF-8: as if unset.
        test::ScopedEnv requested("KORVEL_FFMPEG_ENCODER", "nosuch\xFF");
        EXPECT_EQ(choose_encoder(tiny).value_or("error"), "libx264");
    }
    {
        test::TempDir empty;
        test::ScopedEnv path("PATH", empty.path().string());
        // With an empty PATH both candidates fail the probe, so start reports the automatic-choice
        // error.
        const auto started = VideoEncoder::start("/dev/null", tiny);
        ASSERT_FALSE(started);
        EXPECT_EQ(started.error().message, "ffmpeg has no supported H.264 encoder; tried libx264 and libopenh264");
    }
}

}  // namespace
}  // namespace korvel
