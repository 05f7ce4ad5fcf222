// What making a finished video safe costs, on a 10-second 1280x720 video at 30 frames per second
// (written once by ffmpeg through the encoder): checking that it holds every frame (its boxes
// read, nothing decoded), and syncing and renaming a staged copy of it over the target.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "os/staged_file.hpp"
#include "video/video_encoder.hpp"
#include "video/video_file.hpp"

using namespace korvel;
namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kFrames = 300;

double median(std::vector<double> samples) {
    std::ranges::sort(samples);
    return samples[samples.size() / 2];
}

template <class Fn>
double milliseconds(Fn&& fn) {
    const auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Frames that change, so that the video has the size of a real one.
bool write_video(const std::string& path) {
    const EncoderConfig config{1280, 720, 30};
    auto encoder = VideoEncoder::start(path, config);
    if (!encoder) return false;
    std::vector<std::uint8_t> frame(frame_byte_count(config));
    for (std::uint32_t i = 0; i < kFrames; ++i) {
        for (std::size_t p = 0; p < frame.size(); p += 4) {
            frame[p] = static_cast<std::uint8_t>(p / 5120 + i * 3);
            frame[p + 1] = static_cast<std::uint8_t>(p * 7 + i);
            frame[p + 3] = 255;
        }
        if (!encoder->write_frame(frame)) return false;
    }
    return static_cast<bool>(std::move(*encoder).finish());
}

}  // namespace

int main() {
    const fs::path dir = fs::temp_directory_path() / ("korvel-output-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string video = (dir / "ten-seconds.mp4").string();
    if (!write_video(video)) {
        std::fprintf(stderr, "could not write the video\n");
        return 1;
    }
    const std::string content = [&] {
        std::ifstream in(video, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();

    std::vector<double> checks, syncs, commits;
    for (int i = 0; i < 15; ++i) {
        checks.push_back(milliseconds([&] { (void)verify_video_file(video, VideoContainer::Mp4, kFrames); }));
        auto staged = StagedFile::create(dir / "target.mp4");
        (void)staged->write({reinterpret_cast<const std::uint8_t*>(content.data()), content.size()});
        syncs.push_back(milliseconds([&] { ::fsync(staged->fd()); }));  // the flush, measured apart
        commits.push_back(milliseconds([&] { (void)staged->commit(); }));
    }
    std::printf("video: %u frames, 1280x720, %.1f MB\n", kFrames, content.size() / 1e6);
    std::printf("check (boxes, frame count): %.3f ms median\n", median(checks));
    std::printf("sync of the freshly written file: %.3f ms median\n", median(syncs));
    std::printf("commit once synced (sync, rename): %.3f ms median\n", median(commits));
    fs::remove_all(dir);
}
