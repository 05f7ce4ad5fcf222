#include "os/timed_capture.hpp"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace korvel {
namespace {

using Clock = std::chrono::steady_clock;

// How long one wait may block before the deadline and the cancellation are looked at again.
constexpr std::chrono::milliseconds kLongestWait{50};

struct Stream {
    UniqueFd* fd;
    std::string* text;
};

// The next wait in milliseconds, or none when the run must stop now.
std::optional<int> next_wait(Clock::time_point deadline, const std::atomic<bool>* cancelled,
                             std::chrono::milliseconds longest) {
    if (cancelled && cancelled->load()) return std::nullopt;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return std::nullopt;
    return static_cast<int>(std::min(left, longest).count());
}

// Reads what `stream` has; at its end the pipe is closed, so a child still writing ends.
OsStatus read_some(Stream& stream) {
    char chunk[64 * 1024];
    ssize_t n;
    do {
        n = ::read(stream.fd->get(), chunk, sizeof chunk);
    } while (n < 0 && errno == EINTR);
    if (n < 0) return last_os_error();
    if (n == 0) stream.fd->reset();
    stream.text->append(chunk, static_cast<std::size_t>(n));
    return {};
}

// Both pipes to their ends; false when the run had to stop first.
OsResult<bool> drain_pipes(ChildProcess& child, CapturedRun& run, Clock::time_point deadline,
                           const std::atomic<bool>* cancelled) {
    Stream streams[2] = {{&child.output, &run.output}, {&child.error, &run.error}};
    while (child.output || child.error) {
        const std::optional<int> wait = next_wait(deadline, cancelled, kLongestWait);
        if (!wait) return false;
        pollfd watched[2];
        for (int i = 0; i < 2; ++i) watched[i] = {*streams[i].fd ? streams[i].fd->get() : -1, POLLIN, 0};
        if (::poll(watched, 2, *wait) < 0) {
            if (errno == EINTR) continue;
            return last_os_error();
        }
        for (int i = 0; i < 2; ++i) {
            if (watched[i].revents == 0) continue;
            if (OsStatus read = read_some(streams[i]); !read) return std::unexpected(read.error());
        }
    }
    return true;
}

// The child's exit after its pipes have ended; false when the run had to stop first. Short
// pauses, growing, since a child usually exits just after closing its streams.
OsResult<bool> await_exit(const ChildProcess& child, Clock::time_point deadline, const std::atomic<bool>* cancelled) {
    std::chrono::milliseconds pause{1};
    for (;;) {
        const OsResult<bool> exited = child.exited();
        if (!exited) return std::unexpected(exited.error());
        if (*exited) return true;
        const std::optional<int> wait = next_wait(deadline, cancelled, pause);
        if (!wait) return false;
        ::poll(nullptr, 0, *wait);
        pause = std::min(pause * 2, kLongestWait);
    }
}

}  // namespace

OsResult<CapturedRun> capture_until(ChildProcess& child, Clock::time_point deadline,
                                    const std::atomic<bool>* cancelled) {
    CapturedRun run;
    OsResult<bool> finished = drain_pipes(child, run, deadline, cancelled);
    if (finished && *finished) finished = await_exit(child, deadline, cancelled);
    if (!finished || !*finished) {
        child.kill_and_reap();
        if (!finished) return std::unexpected(finished.error());
        run.ending = cancelled && cancelled->load() ? CapturedRun::Ending::Cancelled : CapturedRun::Ending::TimedOut;
        return run;
    }
    const OsResult<int> status = child.wait();
    if (!status) return std::unexpected(status.error());
    run.wait_status = *status;
    return run;
}

}  // namespace korvel
