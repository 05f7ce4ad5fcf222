#pragma once
// A child program started from an argument vector (never through a shell), with each of its
// standard streams either a pipe to us or the null device. A child never outlives us: it is
// killed (SIGKILL) when the thread that started it ends, also when this process dies without
// cleaning up, so the owner waits for it on that thread.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "os/os_error.hpp"
#include "os/unique_fd.hpp"

namespace korvel {

enum class ChildStream { Null, Pipe };

struct SpawnOptions {
    ChildStream input = ChildStream::Null;
    ChildStream output = ChildStream::Null;
    ChildStream error = ChildStream::Null;
    // The file to run (relative to our working directory); none looks `argv[0]` up on our PATH.
    std::optional<std::filesystem::path> program = std::nullopt;
    // Where the child starts; none keeps ours.
    std::optional<std::filesystem::path> working_directory = std::nullopt;
    // The child's whole environment as "NAME=value" entries (see changed_environment); none
    // inherits ours.
    std::optional<std::vector<std::string>> environment = std::nullopt;
    // The child leads a new process group, so that killing it also kills the programs it started.
    bool own_process_group = false;
};

// Our environment without the variables `dropped` selects by name, and with `set` added, each
// replacing ours of the same name. Read on the calling thread: the result can go to a child
// started from another thread.
std::vector<std::string> changed_environment(const std::vector<std::pair<std::string, std::string>>& set,
                                             const std::function<bool(std::string_view name)>& dropped = {});

// Owns the child until it has been waited for; destroying a child that still runs kills and
// reaps it, so no exit path leaves a process behind.
class ChildProcess {
public:
    // Fails with the operating system's error text; an empty argument vector or a NUL byte in
    // any text handed to the child is an invalid argument.
    static OsResult<ChildProcess> spawn(const std::vector<std::string>& argv, const SpawnOptions& options);

    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    bool running() const { return pid_ > 0; }
    // Waits for the exit; the result is the raw wait status. A group leader's group is killed
    // before the leader is reaped, so nothing it started stays behind.
    OsResult<int> wait();
    // SIGKILL (to the whole group for a group leader) and wait, ignoring errors of both.
    void kill_and_reap();
    // Whether the child has exited, without reaping it; false once it has been waited for.
    OsResult<bool> exited() const;

    // Our ends of the pipes asked for (empty for null streams).
    UniqueFd input;
    UniqueFd output;
    UniqueFd error;

private:
    ChildProcess(pid_t pid, bool group_leader) : pid_(pid), group_leader_(group_leader) {}
    pid_t pid_ = -1;
    bool group_leader_ = false;
};

// Reads `pipe` (our end of one of the child's output streams) to its end, closes it so a child
// still writing ends instead of blocking, and waits; the result is the raw wait status. On a
// read failure the child is left running, for its owner to kill.
OsResult<int> read_then_wait(ChildProcess& child, UniqueFd& pipe, std::string& text);

// Whether a process with this id exists (one we may not signal counts).
bool process_running(pid_t pid);

// "exit status: 1" for a normal exit, "signal: 9 (SIGKILL)" for a child killed by a signal.
std::string exit_status_text(int wait_status);

// Runs the program with stdout captured and stdin and stderr on the null device. Fails if it
// cannot be started or does not exit with status 0.
OsResult<std::string> run_capturing_output(const std::vector<std::string>& argv);

}  // namespace korvel
