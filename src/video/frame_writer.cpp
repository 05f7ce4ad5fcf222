/*
 * One writer thread takes buffer indices from queue_ and writes them to the encoder while the loop
 * draws and queues frames. A single mutex and condition variable guard the queue, the per-buffer
 * counts, the failure and the stop flag, and every change wakes all waiters.
 */
#include "video/frame_writer.hpp"

namespace korvel {

FrameWriter::FrameWriter(VideoEncoder& encoder, std::size_t frame_bytes)
    : encoder_(encoder),
      buffers_{std::vector<std::uint8_t>(frame_bytes), std::vector<std::uint8_t>(frame_bytes)},
      thread_([this] { write_queued(); }) {}

Result<int> FrameWriter::free_buffer() {
    std::unique_lock lock(mutex_);
    // A buffer is free only when its count is zero, so a buffer sent twice stays taken until both
    // of its writes end.
    changed_.wait(lock, [&] { return failure_ || queued_[0] == 0 || queued_[1] == 0; });
    if (failure_) return std::unexpected(*failure_);
    return queued_[0] == 0 ? 0 : 1;
}

void FrameWriter::send(int index) {
    {
        std::unique_lock lock(mutex_);
        // Two queued entries means one frame is being written and one is waiting.
        changed_.wait(lock, [&] { return failure_ || queue_.size() < 2; });
        if (failure_) return;  // reported by the next failure() or free_buffer()
        ++queued_[index];
        queue_.push_back(index);
    }
    changed_.notify_all();
}

std::optional<Error> FrameWriter::failure() {
    std::lock_guard lock(mutex_);
    return failure_;
}

Status FrameWriter::finish() {
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return failure_ || queue_.empty(); });
        if (failure_) return std::unexpected(*failure_);
    }
    stop();
    return {};
}

void FrameWriter::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void FrameWriter::write_queued() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        const int index = queue_.front();
        // The lock is released during the write so that the loop can draw meanwhile. The index
        // stays at the front of the queue with its count raised, so free_buffer will not hand out
        // that buffer.
        lock.unlock();
        Status written = encoder_.write_frame(buffers_[index]);
        lock.lock();
        queue_.pop_front();
        --queued_[index];
        if (!written) failure_ = std::move(written.error());
        changed_.notify_all();
        if (failure_) return;
    }
}

}  // namespace korvel
