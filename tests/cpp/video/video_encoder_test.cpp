/*
 * Tests VideoEncoder, which starts ffmpeg, streams raw RGBA frames to its standard input and, on
 * finish, checks the exit status and the written file. A run calls start, then write_frame any
 * number of times, then finish or abort on the moved encoder; dropping it unfinished acts like
 * abort. Most runs use the real ffmpeg and ffprobe. FakeFfmpeg instead puts a shell script first
 * on PATH to act out failures: quitting early, noisy standard error, a truncated file or a signal.
 * Every failure must leave any earlier file at the path untouched.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <vector>

#include "test_support.hpp"
#include "engine/messages.hpp"
#include "video/video_encoder.hpp"

namespace korvel {
namespace {

namespace fs = std::filesystem;

// A frame whose colour depends on its index, so the encoder sees changing content.
std::vector<std::uint8_t> frame_bytes(const EncoderConfig& config, int index) {
    // frame_byte_count gives 4 bytes per pixel, e.g. 16 for a 2x2 frame, as the length test shows.
    std::vector<std::uint8_t> bytes(frame_byte_count(config));
    // Every fourth byte, the alpha, is 255. The rest take index*40, which wraps modulo 256: index
    // 7 gives 280, stored as 24.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i % 4 == 3 ? 255 : index * 40);
    return bytes;
}

// Writes frames into an ffmpeg that quits until a write fails (or 1000 frames went through).
Status write_until_failure(VideoEncoder& encoder, const EncoderConfig& config) {
    Status written;
    // The loop stops at the first failed write, since a failed Status is falsy. The cap of 1000
    // frames keeps a test from hanging if writes never fail.
    for (int i = 0; i < 1000 && written; ++i) written = encoder.write_frame(frame_bytes(config, i));
    return written;
}

// Turning a Status into "ok" or its message lets a single EXPECT_EQ show the error text when a
// step fails.
std::string message_of(const Status& status) { return status ? "ok" : status.error().message; }

class VideoEncoderRun : public ::testing::Test {
protected:
    test::TempDir dir;
    // path is declared after dir, so it is built from a directory that already exists.
    const std::string path = dir.file("out.mp4");
};

TEST(VideoEncoder, ArgumentList) {
    const std::string path = "/tmp/.my \"clip\" it's.mp4.12.0000beef.part";
    const std::vector<std::string> expected{"-hide_banner", "-loglevel", "error", "-y", "-f", "rawvideo",
                                            "-pix_fmt", "rgba", "-s", "1920x1080", "-r", "30", "-i", "-",
                                            "-c:v", "libopenh264", "-pix_fmt", "yuv420p", "-preset",
                                            "ultrafast", "-f", "mp4", "file:" + path};
    // The size becomes "WxH" for -s and the frame rate goes to -r. The output path goes in as one
    // argument after "file:", quotes and all, and the muxer name is forced with -f.
    EXPECT_EQ(encode_arguments("libopenh264", {1920, 1080, 30}, VideoContainer::Mp4, path), expected);
    EXPECT_EQ(encode_arguments("libx264", {16, 16, 30}, VideoContainer::Mov, "/v.part").back(), "file:/v.part");
    // The muxer name sits just before the path: "mov" for the Mov container.
    EXPECT_EQ(encode_arguments("libx264", {16, 16, 30}, VideoContainer::Mov, "/v.part").end()[-2], "mov");
}

TEST_F(VideoEncoderRun, EncodesFramesIntoAnH264File) {
    const std::string quoted_path = dir.file("my \"clip\" it's.mp4");  // passed as one argument, no shell
    const EncoderConfig config{32, 24, 25};
    auto encoder = VideoEncoder::start(quoted_path, config);
    ASSERT_TRUE(encoder) << encoder.error().message;
    for (int i = 0; i < 3; ++i) ASSERT_EQ(message_of(encoder->write_frame(frame_bytes(config, i))), "ok");
    // finish consumes the encoder, hence the move.
    ASSERT_EQ(message_of(std::move(*encoder).finish()), "ok");
    EXPECT_EQ(test::probe_video(quoted_path), test::expected_video(32, 24, 25, 3));
    // Passing the file's own content makes only_file_is check just that nothing else, such as a
    // staged file, remains in the directory.
    EXPECT_TRUE(test::only_file_is(dir, quoted_path, test::read_file(quoted_path)));
    EXPECT_TRUE(test::no_children_left());
}

TEST_F(VideoEncoderRun, ThePathIsOneFileNeverAPatternProtocolOrOption) {
    const EncoderConfig config{16, 16, 30};
    // Each name could mean something other than a plain file to ffmpeg: an image-sequence pattern,
    // a protocol prefix, an option or a pipe. Each must still yield exactly that one file, holding
    // a whole one-frame video.
    for (const std::string name : {"x%d.png", "file:y.mp4", "-y.mp4", "pipe:1"}) {
        test::TempDir own;
        const std::string target = own.file(name);
        auto encoder = VideoEncoder::start(target, config);
        ASSERT_TRUE(encoder) << encoder.error().message;
        ASSERT_EQ(message_of(encoder->write_frame(frame_bytes(config, 0))), "ok");
        ASSERT_EQ(message_of(std::move(*encoder).finish()), "ok") << name;
        EXPECT_TRUE(test::only_file_is(own, target, test::read_file(target))) << name;
        // container_for maps every name here to Mp4, since none ends in .mov.
        const auto whole = verify_video_file(target, VideoContainer::Mp4, 1);
        EXPECT_TRUE(whole) << name << ": " << whole.error();
    }
}

TEST_F(VideoEncoderRun, FrameOfTheWrongLengthIsRefused) {
    const EncoderConfig config{2, 2, 30};
    auto encoder = VideoEncoder::start(path, config);
    ASSERT_TRUE(encoder) << encoder.error().message;
    // A 2x2 frame needs 16 bytes. Both a far longer frame and one just a byte too long are
    // refused.
    EXPECT_EQ(message_of(encoder->write_frame(std::vector<std::uint8_t>(100))),
              "frame byte length 100 does not match config 16");
    EXPECT_EQ(message_of(encoder->write_frame(std::vector<std::uint8_t>(17))),
              "frame byte length 17 does not match config 16");
    // Nothing was written, so the stream still holds whole frames.
    ASSERT_EQ(message_of(encoder->write_frame(std::vector<std::uint8_t>(16))), "ok");
    ASSERT_EQ(message_of(std::move(*encoder).finish()), "ok");
    // Only the one correct frame reached ffmpeg.
    EXPECT_EQ(test::probe_video(path), test::expected_video(2, 2, 30, 1));
}

TEST_F(VideoEncoderRun, FinishReportsTheExitStatusAndStandardErrorAndKeepsTheEarlierFile) {
    test::write_file(path, "earlier video");
    const EncoderConfig config{17, 16, 30};  // libx264 needs an even width
    auto encoder = VideoEncoder::start(path, config);
    ASSERT_TRUE(encoder) << encoder.error().message;
    ASSERT_EQ(message_of(encoder->write_frame(frame_bytes(config, 0))), "ok");
    // ffmpeg refuses the odd width and exits with status 1. The message appends its standard error
    // exactly as written.
    const std::string message = message_of(std::move(*encoder).finish());
    const std::string prefix = "ffmpeg exited exit status: 1: ";
    ASSERT_TRUE(message.starts_with(prefix)) << message;
    EXPECT_NE(message.find("not divisible by 2"), std::string::npos) << message;
    EXPECT_TRUE(message.ends_with("\n")) << "standard error is kept untrimmed";
    // The failed encode leaves the path holding the earlier content and no other file beside it.
    EXPECT_TRUE(test::only_file_is(dir, path, "earlier video"));
    EXPECT_TRUE(test::no_children_left());
}

TEST_F(VideoEncoderRun, SuccessWithoutAWholeVideoIsAFailure) {
    // As ffmpeg does when the disk fills while it writes the trailer: it says so and exits 0.
    test::write_file(path, "earlier video");
    // The script discards the frames, walks its arguments to the last one, strips the "file:"
    // prefix and writes the 7 bytes "partial" there, which is why the verdict reads "of 7". Then
    // it reports the trailer error and exits 0.
    test::FakeFfmpeg no_trailer("cat >/dev/null; for last; do :; done; printf 'partial' > \"${last#file:}\"\n"
                                "echo '[mp4] Error writing trailer: No space left on device' >&2; exit 0");
    const EncoderConfig config{16, 16, 30};
    auto encoder = VideoEncoder::start(path, config);
    ASSERT_TRUE(encoder) << encoder.error().message;
    ASSERT_EQ(message_of(encoder->write_frame(frame_bytes(config, 0))), "ok");
    // A zero exit is not enough: finish verifies the file and joins the verifier's reason with
    // what ffmpeg said.
    EXPECT_EQ(message_of(std::move(*encoder).finish()),
              "ffmpeg wrote an incomplete video: it is cut short: the box at byte 0 of 7 runs past the end; "
              "ffmpeg said: [mp4] Error writing trailer: No space left on device");
    EXPECT_TRUE(test::only_file_is(dir, path, "earlier video"));
}

TEST_F(VideoEncoderRun, AbortKillsFfmpegAndKeepsTheEarlierFile) {
    test::write_file(path, "earlier video");
    const EncoderConfig config{64, 48, 30};
    auto encoder = VideoEncoder::start(path, config);
    ASSERT_TRUE(encoder) << encoder.error().message;
    for (int i = 0; i < 5; ++i) ASSERT_EQ(message_of(encoder->write_frame(frame_bytes(config, i))), "ok");
    // abort takes the message given and returns it as an OS error.
    const Error error = std::move(*encoder).abort("frame 5 failed");
    EXPECT_EQ(error.message, "frame 5 failed");
    EXPECT_EQ(error.kind, ErrorKind::OS);
    EXPECT_TRUE(test::only_file_is(dir, path, "earlier video"));
    EXPECT_TRUE(test::no_children_left());
}

TEST_F(VideoEncoderRun, AnUnusablePathFailsBeforeFfmpegStarts) {
    const std::string marker = dir.file("ffmpeg ran");
    // The script touches the marker whenever it runs, so an absent marker shows ffmpeg was never
    // started for either path.
    test::FakeFfmpeg recording("touch '" + marker + "'; cat >/dev/null");
    const std::string directory = dir.file("clip.mp4");
    fs::create_directory(directory);
    const std::string missing = dir.file("no such dir/out.mp4");
    for (const auto& [target, reason] : {std::pair{directory, EISDIR}, std::pair{missing, ENOENT}}) {
        auto encoder = VideoEncoder::start(target, {16, 16, 30});
        ASSERT_FALSE(encoder);
        // This is the same quoted-path-and-OS-text form that write_output_file's failures use.
        EXPECT_EQ(encoder.error().message, korvel::quoted(target) + ": " + os_error_text(reason));
    }
    // Nothing was created inside the directory standing at the target path.
    EXPECT_TRUE(fs::is_empty(directory));
    EXPECT_FALSE(fs::exists(marker));
}

TEST_F(VideoEncoderRun, DroppingAnUnfinishedEncoderAborts) {
    test::write_file(path, "earlier video");
    {
        auto encoder = VideoEncoder::start(path, {16, 16, 30});
        ASSERT_TRUE(encoder) << encoder.error().message;
    }
    // Leaving the scope without finish or abort ends ffmpeg and keeps the earlier file.
    EXPECT_TRUE(test::only_file_is(dir, path, "earlier video"));
    EXPECT_TRUE(test::no_children_left());
}

TEST_F(VideoEncoderRun, BrokenPipeIsAnErrorNotASignal) {
    // ffmpeg that quits without reading: writes fail with EPIPE, and SIGPIPE (fatal by default in
    // this test program) must not end the process.
    test::FakeFfmpeg quits("exit 3");
    const EncoderConfig config{64, 48, 30};
    auto encoder = VideoEncoder::start(path, config);
    ASSERT_TRUE(encoder) << encoder.error().message;
    // Early writes may still land in the pipe before the script has exited, so frames go on until
    // one fails. Each frame is 64*48*4 = 12288 bytes.
    const Status written = write_until_failure(*encoder, config);
    EXPECT_EQ(message_of(written), os_error_text(EPIPE));
    // The script wrote nothing to standard error, so the message ends right after the exit status.
    EXPECT_EQ(message_of(std::move(*encoder).finish()), "ffmpeg exited exit status: 3: ");
}

TEST_F(VideoEncoderRun, BrokenPipeQuotesTheEndOfFfmpegsErrorOutput) {
    test::FakeFfmpeg fails("printf 'option noise\\n[out] out.mp4: No such file or directory\\n' >&2; exit 1");
    const EncoderConfig config{64, 48, 30};
    auto encoder = VideoEncoder::start(path, config);
    ASSERT_TRUE(encoder) << encoder.error().message;
    const Status written = write_until_failure(*encoder, config);
    // The broken-pipe error carries the tail of ffmpeg's standard error, with its trailing newline
    // trimmed.
    EXPECT_EQ(message_of(written), os_error_text(EPIPE) +
                                       "; ffmpeg said: option noise\n[out] out.mp4: No such file or directory");
    (void)std::move(*encoder).abort("done");
    EXPECT_TRUE(test::no_children_left());
}

TEST(VideoEncoder, ErrorOutputTailKeepsTheLastLinesAndAFewHundredCharacters) {
    struct Case {
        std::string output;
        std::string tail;
    };
    const std::string many_e_acute = [] {
        std::string text;
        for (int i = 0; i < 500; ++i) text += "\xC3\xA9";
        return text;
    }();
    // The tail drops trailing white space and keeps at most the last four lines, so "1" and "2"
    // go. It keeps the leading spaces and inner CR of a kept line, replaces invalid bytes, and is
    // capped in length. The 1000-byte run of é yields its last 400 bytes. In the 1002-byte case, a
    // cut 400 bytes from the end, at byte 602, lands on the second byte of an é, so the kept 399
    // bytes start at the next character.
    const std::vector<Case> cases{
        {"", ""},
        {" \n\t\n", ""},
        {"one line\n", "one line"},
        {"1\n2\n3\n4\n5\n6\n\n", "3\n4\n5\n6"},
        {"noise\r\n  last  \r\n", "noise\r\n  last"},
        {"bad \xFF byte", "bad \xEF\xBF\xBD byte"},
        {many_e_acute, many_e_acute.substr(many_e_acute.size() - 400)},
        // A cut inside a character moves to the next one.
        {"x" + many_e_acute + "z", many_e_acute.substr(many_e_acute.size() - 398) + "z"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_output_tail(c.output), c.tail) << c.output;
}

TEST_F(VideoEncoderRun, StandardErrorIsDrainedWhileFramesAreWritten) {
    // ffmpeg that fills its standard error before it reads anything: without draining, it would
    // block on a full stderr pipe while we block on a full stdin pipe.
    const std::size_t noise_bytes = 1 << 20;
    // One MiB of x goes to standard error before any frame is read, far more than a typical pipe
    // buffer holds.
    test::FakeFfmpeg noisy("head -c " + std::to_string(noise_bytes) + " /dev/zero | tr '\\0' x >&2\n"
                           "cat >/dev/null\n"
                           "exit 1");
    const EncoderConfig config{64, 48, 30};
    auto encoder = VideoEncoder::start(path, config);
    ASSERT_TRUE(encoder) << encoder.error().message;
    const auto frame = frame_bytes(config, 0);
    // 200 frames of 12288 bytes are 2457600 bytes.
    for (int i = 0; i < 200; ++i) ASSERT_EQ(message_of(encoder->write_frame(frame)), "ok");  // 2.4 MB
    // Here finish quotes standard error whole, all 1 MiB, unlike the short tail used for broken
    // pipes.
    EXPECT_EQ(message_of(std::move(*encoder).finish()),
              "ffmpeg exited exit status: 1: " + std::string(noise_bytes, 'x'));
}

TEST_F(VideoEncoderRun, StandardErrorIsDecodedLossily) {
    // The script sends itself SIGTERM after writing one invalid byte.
    test::FakeFfmpeg garbled("cat >/dev/null; printf 'bad \\377 byte' >&2; kill -TERM $$");
    auto encoder = VideoEncoder::start(path, {16, 16, 30});
    ASSERT_TRUE(encoder) << encoder.error().message;
    // No frame is written. finish reports the signal by number and name, with the invalid byte
    // shown as a replacement character.
    EXPECT_EQ(message_of(std::move(*encoder).finish()), "ffmpeg exited signal: 15 (SIGTERM): bad \xEF\xBF\xBD byte");
}

}  // namespace
}  // namespace korvel
