/*
 * Tests run_frame_loop, frame_digests and the silence self-test. A scripted FrameSource logs every
 * call into a shared Log, and a fake renderer fills each frame with its background colour. Tests
 * compare that log with the call order the loop must follow for each frame: a pending check,
 * background, the repeat check, items, render, then another pending check. On failure they also
 * check that the earlier file at the output path survives and that no child process is left. The
 * source stores an error when a chosen frame runs its callbacks, and the loop must pick it up at
 * its next pending_error call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "test_support.hpp"
#include "video/frame_digests.hpp"
#include "video/frame_loop.hpp"
#include "video/silence.hpp"

namespace korvel {
namespace {

namespace fs = std::filesystem;
using Log = std::vector<std::string>;

// A frame source that logs every call and stores a callback error while building one frame.
class ScriptedSource final : public FrameSource {
public:
    // failing_frame picks the frame whose callbacks store the error, and repeating picks the
    // frames for which repeats_previous_frame answers true.
    ScriptedSource(Log& log, FrameConfig config, std::optional<std::uint32_t> failing_frame = std::nullopt,
                   std::set<std::uint32_t> repeating = {})
        : log_(log), config_(config), failing_frame_(failing_frame), repeating_(std::move(repeating)) {}
    FrameConfig frame_config() override {
        log_.push_back("config");
        return config_;
    }
    std::optional<std::string> pending_error() override {
        log_.push_back("pending");
        return stored_;
    }
    // Blue is 0.1 times the frame number modulo 8, so frames 3 and 11 both get 0.3; the digest
    // test relies on this eight-frame cycle.
    Color background(std::uint32_t frame) override {
        log_.push_back("background " + std::to_string(frame));
        // Frames that repeat draw what the frame before them drew, whatever this says.
        return {0.2f, 0.4f, 0.1f * static_cast<float>(frame % 8), 1.0f};
    }
    DrawList draw_items(std::uint32_t frame) override {
        log_.push_back("items " + std::to_string(frame));
        // draw_items, repeats_previous_frame, step and hash_frame all run the callbacks, so the
        // error is stored by whichever of them the loop calls first for the failing frame.
        run_callbacks(frame);
        return {};
    }
    bool repeats_previous_frame(std::uint32_t frame) override {
        log_.push_back("repeats " + std::to_string(frame));
        run_callbacks(frame);
        return repeating_.contains(frame);
    }
    bool depends_on_earlier_frames() override { return depends; }
    void step(std::uint32_t frame) override {
        log_.push_back("step " + std::to_string(frame));
        run_callbacks(frame);
    }
    // Only the background colour is hashed, so two frames get equal digests exactly when their
    // colours are equal. The call to background also adds a "background" entry to the log.
    void hash_frame(std::uint32_t frame, DigestHasher& hash) override {
        run_callbacks(frame);
        hash_color(hash, background(frame));
    }

    bool depends = false;  // whether frames run callbacks that keep state

private:
    // Once set, the stored error is never cleared, so every later pending_error call returns it.
    void run_callbacks(std::uint32_t frame) {
        if (failing_frame_ == frame) stored_ = "updater failed during render: frame " + std::to_string(frame);
    }

    Log& log_;
    FrameConfig config_;
    std::optional<std::uint32_t> failing_frame_;
    std::set<std::uint32_t> repeating_;
    std::optional<std::string> stored_;
};

// Paints the background into the frame and remembers it; fails on one frame if asked to.
class FakeRenderer final : public Renderer {
public:
    FakeRenderer(Log& log, std::vector<Color>& backgrounds, std::uint32_t width, std::uint32_t height,
                 std::optional<std::uint32_t> failing_render)
        : log_(log), backgrounds_(backgrounds), width_(width), height_(height), failing_render_(failing_render) {}
    std::uint32_t width() const override { return width_; }
    std::uint32_t height() const override { return height_; }
    RenderStatus render_frame(const Color& background, const DrawList& items, std::span<std::uint8_t> out) override {
        log_.push_back("render " + std::to_string(items.size()) + " items");
        // rendered_ counts every call, including the one that fails, so failing_render 3 makes the
        // fourth render fail and leaves its frame unpainted.
        if (failing_render_ == rendered_++) return std::unexpected(render_error::GpuOperationFailed{"device lost"});
        backgrounds_.push_back(background);
        // The output is RGBA at four bytes per pixel, and each channel is scaled by 255 and
        // truncated; for example, blue 0.3 becomes 76.
        for (std::size_t i = 0; i < out.size(); i += 4) {
            out[i] = static_cast<std::uint8_t>(background.r * 255);
            out[i + 1] = static_cast<std::uint8_t>(background.g * 255);
            out[i + 2] = static_cast<std::uint8_t>(background.b * 255);
            out[i + 3] = static_cast<std::uint8_t>(background.a * 255);
        }
        return {};
    }
private:
    Log& log_;
    std::vector<Color>& backgrounds_;
    std::uint32_t width_, height_;
    std::optional<std::uint32_t> failing_render_;
    std::uint32_t rendered_ = 0;
};

// Every renderer the factory makes writes to this log and backgrounds list. The lambda captures
// this, so the setup must outlive the loop run that uses the factory.
struct RendererSetup {
    Log& log;
    std::optional<std::uint32_t> failing_render;
    std::vector<Color> backgrounds = {};
    RendererFactory factory() {
        return [this](std::uint32_t width, std::uint32_t height) -> RenderResult<std::unique_ptr<Renderer>> {
            log.push_back("create " + std::to_string(width) + "x" + std::to_string(height));
            return std::make_unique<FakeRenderer>(log, backgrounds, width, height, failing_render);
        };
    }
};

// The calls the loop makes for frame i when nothing fails (the first frame drawn cannot repeat).
Log frame_calls(std::uint32_t i, std::uint32_t first = 0) {
    // Erasing at index 2 removes "repeats i", so frame_calls(0) is pending, background 0, items 0,
    // render 0 items, pending.
    Log calls{"pending", "background " + std::to_string(i), "repeats " + std::to_string(i), "items " + std::to_string(i),
              "render 0 items", "pending"};
    if (i == first) calls.erase(calls.begin() + 2);
    return calls;
}

Log calls_up_to(std::uint32_t frames) {
    // Every run first asks for the config and then creates a 64x48 renderer, so calls_up_to(0) is
    // just these two entries.
    Log log{"config", "create 64x48"};
    for (std::uint32_t i = 0; i < frames; ++i) std::ranges::copy(frame_calls(i), std::back_inserter(log));
    return log;
}

std::string failure_of(const std::expected<void, std::string>& result) { return result ? "ok" : result.error(); }

// The fourth field is the frame count; the write-failure test raises it to 1000.
constexpr FrameConfig kSixFrames{64, 48, 30, 6};

class FrameLoop : public ::testing::Test {
protected:
    // Runs the loop into `path` with a scripted source and a fake renderer.
    std::string run(FrameConfig config = kSixFrames, std::optional<std::uint32_t> failing_frame = std::nullopt,
                    std::optional<std::uint32_t> failing_render = std::nullopt, std::set<std::uint32_t> repeating = {}) {
        // The source and renderer live only for one run, while log, path and dir are fixture
        // members so the test can inspect them afterwards.
        ScriptedSource source(log, config, failing_frame, std::move(repeating));
        RendererSetup renderer{log, failing_render};
        return failure_of(run_frame_loop(source, path, renderer.factory()));
    }

    // Every render goes to a path that holds an earlier video, which only a success replaces.
    FrameLoop() { test::write_file(path, "earlier video"); }

    test::TempDir dir;
    const std::string path = dir.file("out.mp4");
    Log log;
};

TEST_F(FrameLoop, RendersEveryFrameInOrder) {
    EXPECT_EQ(run(), "ok");
    EXPECT_EQ(log, calls_up_to(6));
    EXPECT_EQ(test::probe_video(path), test::expected_video(64, 48, 30, 6));
    EXPECT_TRUE(test::no_children_left());
}

TEST_F(FrameLoop, StoredErrorAbortsBeforeTheFrameIsWritten) {
    EXPECT_EQ(run(kSixFrames, 5), "updater failed during render: frame 5");
    EXPECT_EQ(log, calls_up_to(6));  // frame 5 is rendered, then the stored error ends the loop
    EXPECT_TRUE(test::only_file_is(dir, path, "earlier video"));
    EXPECT_TRUE(test::no_children_left());
}

// The blue byte of the first pixel of every frame of the video at `path`.
std::vector<int> first_pixel_blues(const std::string& path) {
    // Decoding to rgb24 makes each frame 64*48*3 bytes, and the blue byte of a frame's first pixel
    // sits at offset 2 within that frame.
    const auto rgb = run_capturing_output({"ffmpeg", "-v", "error", "-i", path, "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
    EXPECT_TRUE(rgb) << rgb.error();
    std::vector<int> blues;
    for (std::size_t at = 0; rgb && at < rgb->size(); at += 64 * 48 * 3) blues.push_back(static_cast<unsigned char>((*rgb)[at + 2]));
    return blues;
}

TEST_F(FrameLoop, RepeatedFramesSendTheLastRenderedBytesAgain) {
    EXPECT_EQ(run(kSixFrames, std::nullopt, std::nullopt, {2, 3, 5}), "ok");
    // A repeated frame skips items and render, so it logs only pending, background, repeats and
    // pending.
    Log expected = calls_up_to(2);
    for (std::uint32_t i : {2u, 3u}) {
        std::ranges::copy(Log{"pending", "background " + std::to_string(i), "repeats " + std::to_string(i), "pending"},
                          std::back_inserter(expected));
    }
    // Frame 4 is not repeated, so it gets the full call list, including its repeat check, because
    // it is not the first frame.
    std::ranges::copy(frame_calls(4), std::back_inserter(expected));
    std::ranges::copy(Log{"pending", "background 5", "repeats 5", "pending"}, std::back_inserter(expected));
    EXPECT_EQ(log, expected);
    // Blue 0.1 x frame: frames 2 and 3 show frame 1, frame 5 shows frame 4 (H.264 is lossy).
    const std::vector<int> blues = first_pixel_blues(path);
    ASSERT_EQ(blues.size(), 6u);
    const int expected_frames[] = {0, 1, 1, 1, 4, 4};
    for (std::size_t i = 0; i < 6; ++i) {
        // The expected blue is round(0.1*k*255), which is 102 for frame 4; the tolerance of 8
        // absorbs the encoder's loss.
        EXPECT_NEAR(blues[i], std::lround(0.1 * expected_frames[i] * 255), 8) << "frame " << i;
    }
}

TEST_F(FrameLoop, StoredErrorOfARepeatedFrameAbortsBeforeItIsWritten) {
    EXPECT_EQ(run(kSixFrames, 3, std::nullopt, {2, 3}), "updater failed during render: frame 3");
    // The error stored during repeats 3 is found at the pending check that follows, before the
    // repeated bytes for frame 3 are sent.
    EXPECT_EQ(log.back(), "pending");
    EXPECT_EQ(log[log.size() - 2], "repeats 3");
    EXPECT_TRUE(test::only_file_is(dir, path, "earlier video"));
    EXPECT_TRUE(test::no_children_left());
}

TEST_F(FrameLoop, RenderFailureAbortsWithItsText) {
    // failing_render 3 makes the fourth render fail, so the log ends at that render with no
    // trailing pending check.
    EXPECT_EQ(run(kSixFrames, std::nullopt, 3), display_text(render_error::GpuOperationFailed{"device lost"}));
    Log expected = calls_up_to(3);
    std::ranges::copy(Log{"pending", "background 3", "repeats 3", "items 3", "render 0 items"},
                      std::back_inserter(expected));
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(test::only_file_is(dir, path, "earlier video"));
    EXPECT_TRUE(test::no_children_left());
}

TEST_F(FrameLoop, RendererFailureLeavesFfmpegUnstartedAndTheFileUntouched) {
    const std::string marker = dir.file("ffmpeg ran");
    // The fake ffmpeg touches the marker if it ever runs; since the marker never appears, the
    // renderer must be created before ffmpeg starts.
    test::FakeFfmpeg recording("touch '" + marker + "'; cat >/dev/null");
    ScriptedSource source(log, kSixFrames);
    const RendererFactory no_adapter = [&](std::uint32_t, std::uint32_t) -> RenderResult<std::unique_ptr<Renderer>> {
        log.push_back("create");
        return std::unexpected(render_error::AdapterUnavailable{});
    };
    EXPECT_EQ(failure_of(run_frame_loop(source, path, no_adapter)), display_text(render_error::AdapterUnavailable{}));
    EXPECT_EQ(log, (Log{"config", "create"}));
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_TRUE(test::only_file_is(dir, path, "earlier video"));
}

TEST_F(FrameLoop, EncoderStartFailureIsReported) {
    test::TempDir empty;
    test::ScopedEnv path_env("PATH", empty.path().string());
    EXPECT_EQ(run(), "ffmpeg has no supported H.264 encoder; tried libx264 and libopenh264");
    // Encoder start fails after the renderer has been created and before any frame is asked for.
    EXPECT_EQ(log, calls_up_to(0));
}

TEST_F(FrameLoop, WriteFailureAbortsWithTheOperatingSystemText) {
    test::FakeFfmpeg quits("exit 0");
    // 1000 frames of 64*48*4 bytes are 12,288,000 bytes. Because the fake ffmpeg exits at once,
    // the loop writes into a closed pipe and gets EPIPE.
    EXPECT_EQ(run({64, 48, 30, 1000}), os_error_text(EPIPE));  // 12 MB: more than any pipe holds
    EXPECT_TRUE(test::only_file_is(dir, path, "earlier video"));
    EXPECT_TRUE(test::no_children_left());
}

TEST_F(FrameLoop, FinishFailureKeepsTheEarlierFile) {
    // ffmpeg that writes its output file and then fails.
    test::FakeFfmpeg fails_late("cat >/dev/null; for last; do :; done; echo video > \"${last#file:}\"; echo oops >&2; exit 1");
    // The message joins ffmpeg's exit status and its stderr, and the log shows that all six frames
    // were sent before the failure.
    EXPECT_EQ(run(), "ffmpeg exited exit status: 1: oops\n");
    EXPECT_EQ(log, calls_up_to(6));
    // The fake writes "video" to its last argument, yet the earlier file keeps its content.
    EXPECT_TRUE(test::only_file_is(dir, path, "earlier video"));
}

TEST_F(FrameLoop, ARangeStepsThroughEarlierFramesOnlyWhenTheyMatter) {
    for (const bool depends : {false, true}) {
        SCOPED_TRACE(depends ? "callbacks" : "no callbacks");
        log.clear();
        ScriptedSource source(log, kSixFrames);
        source.depends = depends;
        RendererSetup renderer{log, std::nullopt};
        // The range 3 to 5 draws frames 3 and 4, and frame 3 is the first drawn, so it has no
        // repeat check. Frames 0 to 2 are stepped, each step followed by a pending check, only
        // when the source depends on earlier frames; otherwise they are skipped.
        EXPECT_EQ(failure_of(run_frame_loop(source, path, renderer.factory(), {3, 5})), "ok");
        Log expected{"config", "create 64x48"};
        for (std::uint32_t i = 0; depends && i < 3; ++i) {
            std::ranges::copy(Log{"step " + std::to_string(i), "pending"}, std::back_inserter(expected));
        }
        for (std::uint32_t i : {3u, 4u}) std::ranges::copy(frame_calls(i, 3), std::back_inserter(expected));
        EXPECT_EQ(log, expected);
        EXPECT_EQ(test::probe_video(path), test::expected_video(64, 48, 30, 2));
        EXPECT_EQ(renderer.backgrounds.size(), 2u);
    }
}

TEST_F(FrameLoop, AStoredErrorWhileSteppingEndsTheRangeBeforeFfmpegStarts) {
    const std::string marker = dir.file("ffmpeg ran");
    test::FakeFfmpeg recording("touch '" + marker + "'; cat >/dev/null");
    ScriptedSource source(log, kSixFrames, 1);
    source.depends = true;
    RendererSetup renderer{log, std::nullopt};
    // Stepping frame 1 stores the error, and the pending check right after "step 1" ends the run
    // before ffmpeg starts.
    EXPECT_EQ(failure_of(run_frame_loop(source, path, renderer.factory(), {4, 6})), "updater failed during render: frame 1");
    EXPECT_EQ(log.back(), "pending");
    EXPECT_EQ(log[log.size() - 2], "step 1");
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_TRUE(test::only_file_is(dir, path, "earlier video"));
}

TEST(FrameDigests, EqualExactlyWhereTheFramesAreAndTheSameInAnyRange) {
    Log log;
    ScriptedSource source(log, {64, 48, 30, 20});
    source.depends = true;
    const DigestContext context{"cpu", "1.0.0"};
    // Digests for all 20 frames serve as the reference; each digest is 32 bytes.
    const auto all = frame_digests(source, {0, 20}, context);
    ASSERT_TRUE(all) << all.error();
    ASSERT_EQ(all->size(), 20u);
    for (std::size_t i = 0; i < 20; ++i) {
        EXPECT_EQ((*all)[i].size(), 32u);
        // The scripted background repeats every eight frames.
        for (std::size_t j = 0; j < i; ++j) EXPECT_EQ((*all)[i] == (*all)[j], i % 8 == j % 8) << i << " " << j;
    }
    log.clear();
    const auto part = frame_digests(source, {9, 12}, context);
    ASSERT_TRUE(part);
    EXPECT_EQ(*part, std::vector(all->begin() + 9, all->begin() + 12));
    EXPECT_EQ(std::ranges::count(log, std::string("pending")), 9 + 3);  // stepped through 0..8, then one check per frame
    // The context's two fields go into each digest, so changing either one changes every digest in
    // the range.
    for (const DigestContext other : {DigestContext{"vulkan", "1.0.0"}, DigestContext{"cpu", "1.0.1"}}) {
        const auto changed = frame_digests(source, {9, 12}, other);
        ASSERT_TRUE(changed);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NE((*changed)[i], (*part)[i]);
    }
    ScriptedSource larger(log, {66, 48, 30, 20});
    // A frame width of 66 instead of 64 changes the digest of the same frame with the same colour.
    EXPECT_NE((*frame_digests(larger, {9, 10}, context))[0], (*part)[0]);
}

TEST(FrameDigests, AStoredErrorIsTheFailure) {
    Log log;
    ScriptedSource source(log, {64, 48, 30, 20}, 7);
    // depends is false here, so no frames are stepped; frame 7 lies inside the range, and its
    // hashing stores the error that the call returns.
    EXPECT_EQ(frame_digests(source, {2, 10}, {"cpu", "1.0.0"}).error(), "updater failed during render: frame 7");
}

TEST(SilenceSelfTest, OneSecondOfBlackAt640x480) {
    test::TempDir dir;
    const std::string path = dir.file("silence.mp4");
    Log log;
    RendererSetup renderer{log, std::nullopt};
    // The silence render is 30 frames of opaque black at 640x480, each drawn with no items.
    EXPECT_EQ(failure_of(render_silence_to(path, renderer.factory())), "ok");
    ASSERT_EQ(renderer.backgrounds.size(), 30u);
    for (const Color& background : renderer.backgrounds) {
        EXPECT_EQ((std::array{background.r, background.g, background.b, background.a}), (std::array{0.f, 0.f, 0.f, 1.f}));
    }
    EXPECT_EQ(std::ranges::count(log, std::string("render 0 items")), 30);
    EXPECT_EQ(test::probe_video(path), test::expected_video(640, 480, 30, 30));
}

TEST(SilenceSelfTest, EachBackendWritesBlackFrames) {
    for (const RendererChoice backend : {RendererChoice::Vulkan, RendererChoice::Cpu}) {
        SCOPED_TRACE(backend == RendererChoice::Cpu ? "cpu" : "vulkan");
        test::TempDir dir;
        const std::string path = dir.file("silence.mp4");
        ASSERT_EQ(failure_of(render_silence_to(path, renderer_factory(backend))), "ok");
        EXPECT_EQ(test::probe_video(path), test::expected_video(640, 480, 30, 30));
        const auto luma = run_capturing_output(
            {"ffmpeg", "-v", "error", "-i", path, "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "gray", "-"});
        ASSERT_TRUE(luma) << luma.error();
        ASSERT_EQ(luma->size(), 640u * 480u);
        // Every luma byte of the first decoded frame must be at most 2, whichever backend drew it.
        EXPECT_LE(static_cast<unsigned char>(*std::ranges::max_element(*luma)), 2);
    }
}

}  // namespace
}  // namespace korvel
