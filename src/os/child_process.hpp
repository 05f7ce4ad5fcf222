#pragma once
// A child program started from an argument vector (never through a shell), with each of its
// standard streams either a pipe to us or the null device.
#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/error.hpp"
#include "video/unique_fd.hpp"

namespace korvel {

enum class ChildStream { Null, Pipe };

struct ChildStdio {
    ChildStream input = ChildStream::Null;
    ChildStream output = ChildStream::Null;
    ChildStream error = ChildStream::Null;
};

// Owns the child until it has been waited for; destroying a child that still runs kills and
// reaps it, so no exit path leaves a process behind.
class ChildProcess {
public:
    // `argv[0]` is looked up on PATH. Fails with the operating system's error text (an argument
    // with a NUL byte is an invalid argument).
    static Result<ChildProcess> spawn(const std::vector<std::string>& argv, ChildStdio stdio);

    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    bool running() const { return pid_ > 0; }
    // Waits for the exit; the result is the raw wait status.
    Result<int> wait();
    // SIGKILL and wait, ignoring errors of both.
    void kill_and_reap();

    // Our ends of the pipes asked for (empty for null streams).
    UniqueFd input;
    UniqueFd output;
    UniqueFd error;

private:
    explicit ChildProcess(pid_t pid) : pid_(pid) {}
    pid_t pid_ = -1;
};

// "exit status: 1" for a normal exit, "signal: 9 (SIGKILL)" for a child killed by a signal.
std::string exit_status_text(int wait_status);

// The text of the operating system's error number.
std::string os_error_text(int error_number);

// Runs the program with stdout captured and stdin and stderr on the null device. Fails if it
// cannot be started or does not exit with status 0.
Result<std::string> run_capturing_output(const std::vector<std::string>& argv);

}  // namespace korvel
