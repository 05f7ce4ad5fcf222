#pragma once
// Helpers of the video tests: temporary directories, environment overrides, stand-in ffmpeg
// programs and what ffprobe says about a written video.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "os/child_process.hpp"
#include "os/os_test_support.hpp"

namespace korvel::test {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "korvel-video-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    fs::path path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

class ScopedEnv {
public:
    ScopedEnv(std::string name, const std::string& value) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) old_ = old;
        ::setenv(name_.c_str(), value.c_str(), 1);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }

private:
    std::string name_;
    std::optional<std::string> old_;
};

inline void write_file(const std::string& path, const std::string& content) { std::ofstream(path) << content; }

inline std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Whether `path` holds `content` and is the only entry of `dir` (no staged file left beside it).
inline bool only_file_is(const TempDir& dir, const std::string& path, const std::string& content) {
    const auto entries = std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator());
    return entries == 1 && read_file(path) == content;
}

// A shell script named ffmpeg, first on PATH while this object lives. It lists libx264 when
// probed and runs `encode_body` (POSIX shell) when asked to encode.
class FakeFfmpeg {
public:
    explicit FakeFfmpeg(const std::string& encode_body)
        : path_env_("PATH", dir_.path().string() + ":" + std::getenv("PATH")) {
        const std::string script = dir_.file("ffmpeg");
        write_file(script, "#!/bin/sh\n"
                           "if [ \"$2\" = \"-encoders\" ]; then echo ' V....D libx264   fake'; exit 0; fi\n" +
                               encode_body + "\n");
        fs::permissions(script, fs::perms::owner_all);
    }

private:
    TempDir dir_;
    ScopedEnv path_env_;
};

// ffprobe's view of the first video stream: codec, pixel format, size, frame rate and frame count.
inline std::map<std::string, std::string> probe_video(const std::string& path) {
    const OsResult<std::string> report =
        run_capturing_output({"ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                              "stream=codec_name,pix_fmt,width,height,r_frame_rate,nb_read_frames", "-of",
                              "default=noprint_wrappers=1", path});
    std::map<std::string, std::string> facts;
    if (!report) return facts;
    std::istringstream lines(*report);
    for (std::string line; std::getline(lines, line);) {
        if (const auto eq = line.find('='); eq != std::string::npos) facts[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return facts;
}

inline std::map<std::string, std::string> expected_video(int width, int height, int fps, int frames) {
    return {{"codec_name", "h264"},
            {"pix_fmt", "yuv420p"},
            {"width", std::to_string(width)},
            {"height", std::to_string(height)},
            {"r_frame_rate", std::to_string(fps) + "/1"},
            {"nb_read_frames", std::to_string(frames)}};
}

}  // namespace korvel::test
