#pragma once
// The ffmpeg child of one render call: raw RGBA frames go into its standard input and it
// writes the H.264 video into a staged file beside the target, which replaces the target only
// once ffmpeg has succeeded and the file holds every frame written.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/error.hpp"
#include "os/child_process.hpp"
#include "os/pipe_io.hpp"
#include "os/staged_file.hpp"
#include "video/encoder_config.hpp"
#include "video/video_file.hpp"

namespace korvel {

// ffmpeg's arguments (after the program name) for encoding into the file at the absolute
// `path`: named through the file protocol and with the container given, so that ffmpeg reads
// no protocol, pattern or option into the name.
std::vector<std::string> encode_arguments(std::string_view encoder, const EncoderConfig& config,
                                          VideoContainer container, const std::string& path);

// The end of ffmpeg's error output that explains a failure: its last few lines, at most a few
// hundred characters (cut at a character boundary), white space trimmed; empty if it said nothing.
std::string error_output_tail(std::string_view error_output);

class VideoEncoder {
public:
    // Chooses the encoder, stages the output beside `path` (in the container its extension
    // names) and starts ffmpeg; fails before anything runs if no encoder fits or the staged
    // file cannot be made.
    static Result<VideoEncoder> start(const std::string& path, const EncoderConfig& config);

    VideoEncoder(VideoEncoder&&) = default;
    VideoEncoder& operator=(VideoEncoder&&) = delete;
    // An encoder dropped before finish or abort is aborted.
    ~VideoEncoder();

    // `frame` must be exactly width x height x 4 bytes. When ffmpeg has gone away, the failure
    // carries the end of its error output, which says why.
    Status write_frame(std::span<const std::uint8_t> frame);
    // Ends the stream, waits for ffmpeg (its standard error goes into the failure message),
    // checks that the video holds every frame written and renames it over the target. On
    // failure the target is untouched and the staged file gone.
    Status finish() &&;
    // Kills ffmpeg, deletes the staged file and returns `message` as the error to report.
    Error abort(std::string message) &&;

private:
    VideoEncoder(ChildProcess child, std::string path, StagedFile output, const EncoderConfig& config);
    Status commit_output();
    void kill_and_discard_output();

    ChildProcess child_;
    DrainedPipe stderr_;
    std::string path_;  // the target, as the user gave it
    std::optional<StagedFile> output_;
    EncoderConfig config_;
    std::uint32_t frames_written_ = 0;
};

}  // namespace korvel
