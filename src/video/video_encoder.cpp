#include "video/video_encoder.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>

#include "video/encoder_choice.hpp"
#include "video/ffmpeg_program.hpp"
#include "video/output_file.hpp"
#include "engine/utf8.hpp"

namespace korvel {
namespace {

// A pipe larger than the default 64 KiB lets a frame go to ffmpeg in fewer stalls; the kernel
// may refuse (per-user limits), and then the default stays.
constexpr int kInputPipeBytes = 1 << 20;

// How much of ffmpeg's error output a write failure quotes.
constexpr std::size_t kTailLines = 4;
constexpr std::size_t kTailBytes = 400;
// ffmpeg closed its input, so it is exiting; this only bounds the wait for one that lingers.
constexpr int kExitingChildOutputMs = 2000;

// Where a UTF-8 text may be cut at or after `at` without splitting a character.
std::size_t character_boundary(std::string_view text, std::size_t at) {
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    return at;
}

}  // namespace

std::vector<std::string> encode_arguments(std::string_view encoder, const EncoderConfig& config,
                                          VideoContainer container, const std::string& path) {
    return {"-hide_banner", "-loglevel", "error", "-y", "-f", "rawvideo", "-pix_fmt", "rgba",
            "-s", std::to_string(config.width) + "x" + std::to_string(config.height),
            "-r", std::to_string(config.fps), "-i", "-", "-c:v", std::string(encoder),
            "-pix_fmt", "yuv420p", "-preset", "ultrafast", "-f", std::string(muxer_name(container)),
            "file:" + path};
}

std::string error_output_tail(std::string_view error_output) {
    const std::string text = utf8_lossy(error_output);
    std::string_view tail = trim_unicode_whitespace(text);
    std::size_t start = tail.size();
    for (std::size_t lines = 0; lines < kTailLines && start > 0; ++lines) {
        const std::size_t newline = tail.rfind('\n', start - 1);
        start = newline == std::string_view::npos ? 0 : newline;
    }
    tail.remove_prefix(start);
    if (tail.size() > kTailBytes) tail.remove_prefix(character_boundary(tail, tail.size() - kTailBytes));
    return std::string(trim_unicode_whitespace(tail));
}

Result<VideoEncoder> VideoEncoder::start(const std::string& path, const EncoderConfig& config) {
    const Result<std::string> encoder_name = choose_encoder(config);
    if (!encoder_name) return std::unexpected(encoder_name.error());
    OsResult<StagedFile> output = StagedFile::create(path);
    if (!output) return std::unexpected(output_file_error(path, std::move(output.error())));
    std::vector<std::string> argv{ffmpeg_program()};
    std::ranges::move(encode_arguments(*encoder_name, config, container_for(path), output->path().string()),
                      std::back_inserter(argv));
    OsResult<ChildProcess> child =
        ChildProcess::spawn(argv, {.input = ChildStream::Pipe, .output = ChildStream::Null, .error = ChildStream::Pipe});
    if (!child) return os_error(std::move(child.error()));
    VideoEncoder encoder(std::move(*child), path, std::move(*output), config);
    // From here on a failure drops the encoder, which kills ffmpeg and removes the staged file.
    for (const int fd : {encoder.child_.input.get(), encoder.stderr_.fd.get()}) {
        if (OsStatus made = make_nonblocking(fd); !made) return os_error(std::move(made.error()));
    }
    ::fcntl(encoder.child_.input.get(), F_SETPIPE_SZ, kInputPipeBytes);
    return encoder;
}

VideoEncoder::VideoEncoder(ChildProcess child, std::string path, StagedFile output, const EncoderConfig& config)
    : child_(std::move(child)), path_(std::move(path)), output_(std::move(output)), config_(config) {
    stderr_.fd = std::move(child_.error);
}

VideoEncoder::~VideoEncoder() {
    if (child_.running()) kill_and_discard_output();
}

Status VideoEncoder::write_frame(std::span<const std::uint8_t> frame) {
    const std::size_t expected = frame_byte_count(config_);
    if (frame.size() != expected) {
        return os_error("frame byte length " + std::to_string(frame.size()) + " does not match config " +
                        std::to_string(expected));
    }
    if (OsStatus written = write_all_draining(child_.input.get(), frame, stderr_); !written) {
        drain_until_end(stderr_, kExitingChildOutputMs);
        const std::string said = error_output_tail(stderr_.text);
        return os_error(said.empty() ? std::move(written.error()) : written.error() + "; ffmpeg said: " + said);
    }
    ++frames_written_;
    return {};
}

Status VideoEncoder::finish() && {
    child_.input.reset();
    // On a read failure the child is still running; the destructor kills and reaps it.
    OsResult<int> status = read_then_wait(child_, stderr_.fd, stderr_.text);
    if (!status) return os_error(std::move(status.error()));
    if (*status != 0) {
        output_.reset();
        return os_error("ffmpeg exited " + exit_status_text(*status) + ": " + utf8_lossy(stderr_.text));
    }
    Status committed = commit_output();
    output_.reset();  // gone after a failure; after the commit there is nothing left to remove
    return committed;
}

Status VideoEncoder::commit_output() {
    // ffmpeg may exit with status 0 after failing to finish the file (a full disk while it
    // writes the trailer, say): only a whole video replaces the target.
    if (auto whole = verify_video(output_->fd(), container_for(path_), frames_written_); !whole) {
        const std::string said = error_output_tail(stderr_.text);
        return os_error("ffmpeg wrote an incomplete video: " + whole.error() +
                        (said.empty() ? std::string() : "; ffmpeg said: " + said));
    }
    if (OsStatus committed = output_->commit(); !committed) {
        return std::unexpected(output_file_error(path_, std::move(committed.error())));
    }
    return {};
}

Error VideoEncoder::abort(std::string message) && {
    kill_and_discard_output();
    return Error{ErrorKind::OS, std::move(message)};
}

void VideoEncoder::kill_and_discard_output() {
    child_.input.reset();
    child_.kill_and_reap();
    stderr_.fd.reset();
    output_.reset();
}

}  // namespace korvel
