#pragma once
// The ffmpeg child of one render call: raw RGBA frames go into its standard input and it
// writes the H.264 video file.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/error.hpp"
#include "os/child_process.hpp"
#include "os/pipe_io.hpp"
#include "video/encoder_config.hpp"

namespace korvel {

// ffmpeg's arguments (after the program name) for encoding into `path`.
std::vector<std::string> encode_arguments(std::string_view encoder, const EncoderConfig& config,
                                          const std::string& path);

// The end of ffmpeg's error output that explains a failure: its last few lines, at most a few
// hundred characters (cut at a character boundary), white space trimmed; empty if it said nothing.
std::string error_output_tail(std::string_view error_output);

// Deletes a partial output file (never a directory); a file that is not there (or cannot go)
// is not an error.
void remove_output_file(const std::string& path);

class VideoEncoder {
public:
    // Chooses the encoder and starts ffmpeg; fails before anything runs if no encoder fits.
    static Result<VideoEncoder> start(const std::string& path, const EncoderConfig& config);

    VideoEncoder(VideoEncoder&&) = default;
    VideoEncoder& operator=(VideoEncoder&&) = delete;
    // An encoder dropped before finish or abort is aborted.
    ~VideoEncoder();

    // `frame` must be exactly width x height x 4 bytes. When ffmpeg has gone away, the failure
    // carries the end of its error output, which says why.
    Status write_frame(std::span<const std::uint8_t> frame);
    // Ends the stream and waits for ffmpeg; its standard error goes into the failure message.
    Status finish() &&;
    // Kills ffmpeg, deletes the output file and returns `message` as the error to report.
    Error abort(std::string message) &&;

private:
    VideoEncoder(ChildProcess child, std::string path, const EncoderConfig& config);
    void kill_and_discard_output();

    ChildProcess child_;
    DrainedPipe stderr_;
    std::string path_;
    EncoderConfig config_;
};

}  // namespace korvel
