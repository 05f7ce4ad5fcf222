#pragma once
// Collecting a child's standard output and error until it exits, within a time limit and for
// as long as its owner still wants the result.
#include <atomic>
#include <chrono>
#include <string>

#include "os/child_process.hpp"

namespace korvel {

struct CapturedRun {
    enum class Ending { Exited, TimedOut, Cancelled };
    Ending ending = Ending::Exited;
    int wait_status = 0;  // the raw wait status, for a child that exited by itself
    std::string output;   // raw bytes of both streams, as far as they were read
    std::string error;
};

// Reads both output pipes of `child` (either may be empty, for a null stream) to their ends and
// waits for its exit. When `deadline` passes first, or `cancelled` (if given) becomes true, the
// child is killed (with its process group, when it leads one) and reaped. Fails only when a pipe
// cannot be read or the child cannot be waited for; the child is killed and reaped then too.
OsResult<CapturedRun> capture_until(ChildProcess& child, std::chrono::steady_clock::time_point deadline,
                                    const std::atomic<bool>* cancelled = nullptr);

}  // namespace korvel
