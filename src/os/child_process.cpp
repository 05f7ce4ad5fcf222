#include "video/child_process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <system_error>

#include "video/pipe_io.hpp"

namespace korvel {
namespace {

struct SpawnSetup {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    SpawnSetup() {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
};

struct Pipe {
    UniqueFd read_end;
    UniqueFd write_end;
};

Result<Pipe> make_pipe() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return os_error(os_error_text(errno));
    return Pipe{UniqueFd(fds[0]), UniqueFd(fds[1])};
}

// The child starts with no signal blocked and SIGPIPE at its default action, whatever the
// host process (an interpreter that ignores SIGPIPE, say) has set for itself.
void reset_child_signals(posix_spawnattr_t& attributes) {
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
}

}  // namespace

Result<ChildProcess> ChildProcess::spawn(const std::vector<std::string>& argv, ChildStdio stdio) {
    // A C string would silently cut such an argument short (and name another output file).
    if (std::ranges::any_of(argv, [](const std::string& arg) { return arg.contains('\0'); })) {
        return os_error(os_error_text(EINVAL));
    }
    SpawnSetup setup;
    const std::array<ChildStream, 3> streams{stdio.input, stdio.output, stdio.error};
    std::array<UniqueFd, 3> our_ends;
    std::array<UniqueFd, 3> child_ends;  // closed here once the child has its copies
    for (int target = 0; target < 3; ++target) {
        const bool child_reads = target == STDIN_FILENO;
        if (streams[target] == ChildStream::Null) {
            posix_spawn_file_actions_addopen(&setup.actions, target, "/dev/null", child_reads ? O_RDONLY : O_WRONLY, 0);
            continue;
        }
        auto pipe = make_pipe();
        if (!pipe) return std::unexpected(pipe.error());
        child_ends[target] = std::move(child_reads ? pipe->read_end : pipe->write_end);
        our_ends[target] = std::move(child_reads ? pipe->write_end : pipe->read_end);
        posix_spawn_file_actions_adddup2(&setup.actions, child_ends[target].get(), target);
    }
    // Descriptors the host opened without close-on-exec must not keep our pipes open.
    posix_spawn_file_actions_addclosefrom_np(&setup.actions, 3);
    reset_child_signals(setup.attributes);

    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    const int failure = ::posix_spawnp(&pid, args[0], &setup.actions, &setup.attributes, args.data(), environ);
    if (failure != 0) return os_error(os_error_text(failure));

    ChildProcess child(pid);
    child.input = std::move(our_ends[STDIN_FILENO]);
    child.output = std::move(our_ends[STDOUT_FILENO]);
    child.error = std::move(our_ends[STDERR_FILENO]);
    return child;
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : input(std::move(other.input)),
      output(std::move(other.output)),
      error(std::move(other.error)),
      pid_(std::exchange(other.pid_, -1)) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        kill_and_reap();
        input = std::move(other.input);
        output = std::move(other.output);
        error = std::move(other.error);
        pid_ = std::exchange(other.pid_, -1);
    }
    return *this;
}

ChildProcess::~ChildProcess() { kill_and_reap(); }

Result<int> ChildProcess::wait() {
    int status = 0;
    pid_t waited;
    do {
        waited = ::waitpid(pid_, &status, 0);
    } while (waited < 0 && errno == EINTR);
    // Even a failed wait means the child is no longer ours to kill (its id may be reused).
    pid_ = -1;
    if (waited < 0) return os_error(os_error_text(errno));
    return status;
}

void ChildProcess::kill_and_reap() {
    if (!running()) return;
    ::kill(pid_, SIGKILL);
    (void)wait();
}

std::string exit_status_text(int wait_status) {
    if (WIFEXITED(wait_status)) return "exit status: " + std::to_string(WEXITSTATUS(wait_status));
    // Children are waited for without WUNTRACED, so the only other ending is a signal.
    const int signal_number = WTERMSIG(wait_status);
    std::string text = "signal: " + std::to_string(signal_number);
    if (const char* abbreviation = ::sigabbrev_np(signal_number)) text += std::string(" (SIG") + abbreviation + ")";
    return text;
}

std::string os_error_text(int error_number) { return std::system_category().message(error_number); }

Result<std::string> run_capturing_output(const std::vector<std::string>& argv) {
    auto child = ChildProcess::spawn(argv, {.output = ChildStream::Pipe});
    if (!child) return std::unexpected(child.error());
    std::string output;
    const Status read = read_to_end(child->output.get(), output);
    child->output.reset();  // a child still writing now ends instead of blocking our wait
    const Result<int> status = child->wait();
    if (!read) return std::unexpected(read.error());
    if (!status) return std::unexpected(status.error());
    if (*status != 0) return os_error(exit_status_text(*status));
    return output;
}

}  // namespace korvel
