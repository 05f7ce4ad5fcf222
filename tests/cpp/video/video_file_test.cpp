/*
 * Checks the video file helpers. container_for picks the container from the path's extension, and
 * muxer_name gives ffmpeg's muxer for it. verify_video_file accepts a file only if it is a
 * complete MP4 or QuickTime movie whose video track holds exactly the expected number of frames.
 * The tests make real videos with VideoEncoder, then cut, pad or mangle them to trigger each
 * refusal.
 */
#include "video/video_file.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "test_support.hpp"
#include "video/video_encoder.hpp"

namespace korvel {
namespace {

// A real video of `frames` frames as ffmpeg writes it, read back whole.
std::string encoded_video(const test::TempDir& dir, const std::string& name, std::uint32_t frames) {
    const EncoderConfig config{16, 16, 30};
    const std::string path = dir.file(name);
    auto encoder = VideoEncoder::start(path, config);
    // These use EXPECT rather than ASSERT, since gtest's fatal assertions only work in functions
    // returning void. A failure here still marks the calling test as failed.
    EXPECT_TRUE(encoder) << encoder.error().message;
    for (std::uint32_t i = 0; i < frames; ++i) {
        // Each frame is one flat grey, i*9 in every byte.
        EXPECT_TRUE(encoder->write_frame(std::vector<std::uint8_t>(frame_byte_count(config), static_cast<std::uint8_t>(i * 9))));
    }
    EXPECT_TRUE(std::move(*encoder).finish());
    return test::read_file(path);
}

std::string verdict(const test::TempDir& dir, const std::string& content, VideoContainer container, std::uint32_t frames) {
    const std::string path = dir.file("checked");
    // Truncating on each open makes every case start from only its own content.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    const auto whole = verify_video_file(path, container, frames);
    // The verdict is "whole" or the verifier's reason text.
    return whole ? "whole" : whole.error();
}

TEST(VideoFile, ContainerFollowsTheExtension) {
    EXPECT_EQ(container_for("clip.mov"), VideoContainer::Mov);
    EXPECT_EQ(container_for("/a/b/CLIP.MoV"), VideoContainer::Mov);
    // Only a final extension of .mov, in any letter case, gives Mov. A .mov earlier in the path,
    // another extension, or none falls back to Mp4.
    for (const char* path : {"clip.mp4", "clip", "x%d.png", "a.mov/clip", ".mov.part/x", "clip.mkv"}) {
        EXPECT_EQ(container_for(path), VideoContainer::Mp4) << path;
    }
    EXPECT_EQ(muxer_name(VideoContainer::Mp4), "mp4");
    EXPECT_EQ(muxer_name(VideoContainer::Mov), "mov");
}

TEST(VideoFile, OnlyAWholeVideoOfExactlyTheFramesWrittenPasses) {
    test::TempDir dir;
    const std::string mp4 = encoded_video(dir, "v.mp4", 7);
    const std::string mov = encoded_video(dir, "v.mov", 7);
    const std::size_t size = mp4.size();
    struct Case {
        std::string content;
        VideoContainer container;
        std::uint32_t frames;
        std::string verdict;
    };
    // An empty expected verdict means any refusal will do. A file cut by one byte, cut in half, or
    // padded with junk must fail, but its exact reason is not pinned.
    const std::vector<Case> cases{
        {mp4, VideoContainer::Mp4, 7, "whole"},
        {mov, VideoContainer::Mov, 7, "whole"},
        {mp4, VideoContainer::Mp4, 6, "its video track holds 7 frames, not 6"},
        {mp4, VideoContainer::Mp4, 8, "its video track holds 7 frames, not 8"},
        {"", VideoContainer::Mp4, 7, "it is empty"},
        {mp4.substr(0, 4), VideoContainer::Mp4, 7, "it is cut short: the box at byte 0 of 4 runs past the end"},
        {mp4.substr(0, size - 1), VideoContainer::Mp4, 7, ""},  // the movie header, written last, is cut
        {mp4.substr(0, size / 2), VideoContainer::Mp4, 7, ""},
        {mp4 + "junk", VideoContainer::Mp4, 7, ""},
        {std::string("RIFF\x10\0\0\0AVI LIST....", 20), VideoContainer::Mp4, 7,
         "it is not an MP4 file: it does not start with a file type box ('ftyp')"},
        {std::string("\0\0\0\x08" "free", 8) + mov, VideoContainer::Mov, 7,
         "it is not a QuickTime movie: it does not start with a file type box ('ftyp')"},
    };
    for (const Case& c : cases) {
        const std::string got = verdict(dir, c.content, c.container, c.frames);
        if (c.verdict.empty()) {
            EXPECT_NE(got, "whole") << c.content.size() << " bytes";
        } else {
            EXPECT_EQ(got, c.verdict) << c.content.size() << " bytes";
        }
    }
}

TEST(VideoFile, EveryTruncationOfAVideoFails) {
    test::TempDir dir;
    const std::string mp4 = encoded_video(dir, "v.mp4", 3);
    // The step 1 + size/8 tries every length up to 8, then grows by about an eighth each time (8,
    // 10, 12, 14, 16, 19, ...), covering small and large cuts without testing every byte.
    for (std::size_t size = 0; size < mp4.size(); size += 1 + size / 8) {
        EXPECT_NE(verdict(dir, mp4.substr(0, size), VideoContainer::Mp4, 3), "whole") << size << " bytes";
    }
}

}  // namespace
}  // namespace korvel
