/*
 * Pipe I/O for talking to a child. read_to_end collects a stream, polling whenever a non-blocking
 * read has nothing yet. write_all_draining feeds the child's input while emptying its output into
 * a DrainedPipe, so neither side stalls on a full pipe. drain_until_end collects leftovers against
 * a deadline. Writes run under SigpipeBlocked so a vanished reader turns into an EPIPE error, and
 * the descriptors handed to the draining functions must already be non-blocking through
 * make_nonblocking.
 */
#include "os/pipe_io.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace korvel {
namespace {

constexpr std::size_t kReadChunk = 64 * 1024;

// Blocks SIGPIPE on this thread while it writes to a pipe, so a child that went away makes the
// write fail with EPIPE instead of killing the process; a SIGPIPE raised meanwhile is consumed.
class SigpipeBlocked {
public:
    SigpipeBlocked() {
        sigemptyset(&sigpipe_);
        sigaddset(&sigpipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &sigpipe_, &previous_);
        // Whether SIGPIPE was already pending before the block is recorded, so the destructor
        // consumes only one raised during the write.
        was_pending_ = pending();
    }
    SigpipeBlocked(const SigpipeBlocked&) = delete;
    SigpipeBlocked& operator=(const SigpipeBlocked&) = delete;
    ~SigpipeBlocked() {
        if (!was_pending_ && pending()) {
            const timespec no_wait{};
            // A zero timeout makes sigtimedwait take the pending SIGPIPE without waiting, so
            // restoring the mask does not deliver it.
            sigtimedwait(&sigpipe_, nullptr, &no_wait);
        }
        // SIG_SETMASK restores the exact earlier mask, so a SIGPIPE the caller had already blocked
        // stays blocked.
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }

private:
    bool pending() const {
        sigset_t set;
        sigpending(&set);
        return sigismember(&set, SIGPIPE) == 1;
    }
    sigset_t sigpipe_;
    sigset_t previous_;
    bool was_pending_ = false;
};

void drain_available(DrainedPipe& pipe) {
    char chunk[kReadChunk];
    // Reads until the non-blocking descriptor has nothing more for now (EAGAIN), so the call never
    // blocks and can be repeated on later rounds.
    while (!pipe.at_end) {
        const ssize_t n = ::read(pipe.fd.get(), chunk, sizeof chunk);
        if (n > 0) {
            pipe.text.append(chunk, static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            return;
        } else {
            pipe.at_end = true;  // end of stream, or a read error that ends what we can collect
        }
    }
}

// Waits until `fd` can take more bytes, collecting the side pipe's output meanwhile.
OsStatus wait_writable(int fd, DrainedPipe& side) {
    // poll skips an entry with a negative descriptor, so a side pipe that has ended is no longer
    // watched.
    pollfd watched[2] = {{fd, POLLOUT, 0}, {side.at_end ? -1 : side.fd.get(), POLLIN, 0}};
    // An interrupted poll is not a failure: the caller's write loop retries the write.
    if (::poll(watched, 2, -1) < 0 && errno != EINTR) return last_os_error();
    // revents also carries POLLHUP or POLLERR; draining then reads end of stream or an error and
    // sets at_end.
    if (watched[1].revents != 0) drain_available(side);
    return {};
}

}  // namespace

OsStatus make_nonblocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) return last_os_error();
    return {};
}

OsStatus read_to_end(int fd, std::string& text) {
    char chunk[kReadChunk];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n > 0) {
            text.append(chunk, static_cast<std::size_t>(n));
        } else if (n == 0) {
            return {};
        } else if (errno == EAGAIN) {
            pollfd watched{fd, POLLIN, 0};
            if (::poll(&watched, 1, -1) < 0 && errno != EINTR) return last_os_error();
        } else if (errno != EINTR) {
            return last_os_error();
        }
    }
}

OsStatus write_all_draining(int fd, std::span<const std::uint8_t> bytes, DrainedPipe& side) {
    const SigpipeBlocked sigpipe_blocked;
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
        } else if (n == 0) {
            // A write of zero bytes makes no progress and would loop forever, so it counts as
            // failure.
            return std::unexpected("failed to write whole buffer");
        } else if (errno == EAGAIN) {
            if (OsStatus waited = wait_writable(fd, side); !waited) return waited;
        } else if (errno != EINTR) {
            return last_os_error();
        }
    }
    return {};
}

void drain_until_end(DrainedPipe& pipe, int timeout_ms) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    drain_available(pipe);
    while (!pipe.at_end) {
        // The time left is worked out again each round, so interrupted polls or partial drains
        // never stretch the overall deadline.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return;
        pollfd watched{pipe.fd.get(), POLLIN, 0};
        // Any poll failure other than EINTR gives up quietly, keeping what has been collected so
        // far.
        if (::poll(&watched, 1, static_cast<int>(left)) < 0 && errno != EINTR) return;
        drain_available(pipe);
    }
}

}  // namespace korvel
