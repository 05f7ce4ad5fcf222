#pragma once
// Hands frames to the encoder on a thread of its own, so that the next frame is built and
// rendered while ffmpeg takes this one. Frames live in two buffers: while one is being written,
// the other can be drawn into; a frame sent twice is written twice from the same buffer.
#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "engine/error.hpp"
#include "video/video_encoder.hpp"

namespace korvel {

class FrameWriter {
public:
    FrameWriter(VideoEncoder& encoder, std::size_t frame_bytes);
    FrameWriter(const FrameWriter&) = delete;
    FrameWriter& operator=(const FrameWriter&) = delete;
    // Writes nothing more: a write in progress ends, queued frames are dropped.
    ~FrameWriter() { stop(); }

    // A buffer that no queued or running write reads, waiting for the writer if need be;
    // the write failure instead when the writer has failed.
    Result<int> free_buffer();
    std::span<std::uint8_t> buffer(int index) { return buffers_[index]; }
    // Queues the buffer's frame for writing, first waiting while a frame is already queued behind
    // the one being written: the loop stays at most a frame ahead of ffmpeg even when frames
    // repeat, so callbacks, signal checks and progress keep pace with the video.
    void send(int index);
    // The write failure, if the writer has failed so far.
    std::optional<Error> failure();
    // Waits until every queued frame is written (or one failed), then ends the thread.
    Status finish();
    // Ends the thread after the write in progress, dropping what is queued.
    void stop();

private:
    void write_queued();

    VideoEncoder& encoder_;
    std::array<std::vector<std::uint8_t>, 2> buffers_;
    std::array<int, 2> queued_{0, 0};  // writes queued or running, per buffer
    std::deque<int> queue_;
    std::optional<Error> failure_;
    bool stopping_ = false;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::thread thread_;  // last, so that it starts after everything it uses
};

}  // namespace korvel
