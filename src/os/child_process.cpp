#include "os/child_process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string_view>
#include <system_error>

#include "os/pipe_io.hpp"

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

OsResult<Pipe> make_pipe() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return last_os_error();
    return Pipe{UniqueFd(fds[0]), UniqueFd(fds[1])};
}

// A C string would silently cut such a text short (and name another file).
bool holds_nul(std::string_view text) { return text.contains('\0'); }

bool any_text_holds_nul(const std::vector<std::string>& argv, const SpawnOptions& options) {
    return std::ranges::any_of(argv, holds_nul) || (options.program && holds_nul(options.program->native())) ||
           (options.working_directory && holds_nul(options.working_directory->native())) ||
           (options.environment && std::ranges::any_of(*options.environment, holds_nul));
}

// The child starts with no signal blocked and SIGPIPE at its default action, whatever the
// host process (an interpreter that ignores SIGPIPE, say) has set for itself. The result is
// the attribute flags this needs.
short reset_child_signals(posix_spawnattr_t& attributes) {
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    return POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
}

std::vector<char*> c_strings(const std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// Our ends and the child's ends of the piped streams, by descriptor number; the child's are
// closed here once it has its copies.
struct StreamEnds {
    std::array<UniqueFd, 3> ours;
    std::array<UniqueFd, 3> child;
};

// Connects each standard stream to a new pipe or to the null device.
OsResult<StreamEnds> connect_streams(posix_spawn_file_actions_t& actions, const SpawnOptions& options) {
    const std::array<ChildStream, 3> streams{options.input, options.output, options.error};
    StreamEnds ends;
    for (int target = 0; target < 3; ++target) {
        const bool child_reads = target == STDIN_FILENO;
        if (streams[target] == ChildStream::Null) {
            posix_spawn_file_actions_addopen(&actions, target, "/dev/null", child_reads ? O_RDONLY : O_WRONLY, 0);
            continue;
        }
        auto pipe = make_pipe();
        if (!pipe) return std::unexpected(pipe.error());
        ends.child[target] = std::move(child_reads ? pipe->read_end : pipe->write_end);
        ends.ours[target] = std::move(child_reads ? pipe->write_end : pipe->read_end);
        posix_spawn_file_actions_adddup2(&actions, ends.child[target].get(), target);
    }
    return ends;
}

// Starts the program with the prepared actions and attributes; the result is its process id.
OsResult<pid_t> start_program(const SpawnSetup& setup, const std::vector<std::string>& argv, const SpawnOptions& options) {
    const std::vector<char*> args = c_strings(argv);
    std::vector<char*> given_envp;
    if (options.environment) given_envp = c_strings(*options.environment);
    char* const* envp = options.environment ? given_envp.data() : environ;

    pid_t pid = -1;
    int failure = 0;
    if (options.program) {
        // Made absolute here: the child resolves a relative path after changing directory.
        std::error_code error;
        const std::filesystem::path program = std::filesystem::absolute(*options.program, error);
        if (error) return std::unexpected(os_error_text(error.value()));
        failure = ::posix_spawn(&pid, program.c_str(), &setup.actions, &setup.attributes, args.data(), envp);
    } else {
        failure = ::posix_spawnp(&pid, args[0], &setup.actions, &setup.attributes, args.data(), envp);
    }
    if (failure != 0) return std::unexpected(os_error_text(failure));
    return pid;
}

}  // namespace

std::vector<std::string> changed_environment(const std::vector<std::pair<std::string, std::string>>& set,
                                             const std::function<bool(std::string_view name)>& dropped) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        const std::string_view name = text.substr(0, text.find('='));
        const bool replaced = std::ranges::any_of(set, [&](const auto& variable) { return variable.first == name; });
        if (!replaced && !(dropped && dropped(name))) entries.emplace_back(text);
    }
    for (const auto& [name, value] : set) entries.push_back(name + "=" + value);
    return entries;
}

OsResult<ChildProcess> ChildProcess::spawn(const std::vector<std::string>& argv, const SpawnOptions& options) {
    if (argv.empty() || any_text_holds_nul(argv, options)) return std::unexpected(os_error_text(EINVAL));
    SpawnSetup setup;
    OsResult<StreamEnds> ends = connect_streams(setup.actions, options);
    if (!ends) return std::unexpected(ends.error());
    // Descriptors the host opened without close-on-exec must not keep our pipes open.
    posix_spawn_file_actions_addclosefrom_np(&setup.actions, 3);
    if (options.working_directory) {
        posix_spawn_file_actions_addchdir_np(&setup.actions, options.working_directory->c_str());
    }
    short flags = reset_child_signals(setup.attributes);
    if (options.own_process_group) {
        posix_spawnattr_setpgroup(&setup.attributes, 0);
        flags |= POSIX_SPAWN_SETPGROUP;
    }
    posix_spawnattr_setflags(&setup.attributes, flags);
    const OsResult<pid_t> pid = start_program(setup, argv, options);
    if (!pid) return std::unexpected(pid.error());

    ChildProcess child(*pid, options.own_process_group);
    child.input = std::move(ends->ours[STDIN_FILENO]);
    child.output = std::move(ends->ours[STDOUT_FILENO]);
    child.error = std::move(ends->ours[STDERR_FILENO]);
    return child;
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : input(std::move(other.input)),
      output(std::move(other.output)),
      error(std::move(other.error)),
      pid_(std::exchange(other.pid_, -1)),
      group_leader_(other.group_leader_) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        kill_and_reap();
        input = std::move(other.input);
        output = std::move(other.output);
        error = std::move(other.error);
        pid_ = std::exchange(other.pid_, -1);
        group_leader_ = other.group_leader_;
    }
    return *this;
}

ChildProcess::~ChildProcess() { kill_and_reap(); }

OsResult<int> ChildProcess::wait() {
    int status = 0;
    pid_t waited;
    do {
        waited = ::waitpid(pid_, &status, 0);
    } while (waited < 0 && errno == EINTR);
    // Even a failed wait means the child is no longer ours to kill (its id may be reused).
    pid_ = -1;
    if (waited < 0) return last_os_error();
    return status;
}

void ChildProcess::kill_and_reap() {
    if (!running()) return;
    // Before the wait: until the leader is reaped its id cannot name another process or group.
    ::kill(group_leader_ ? -pid_ : pid_, SIGKILL);
    (void)wait();
}

OsResult<bool> ChildProcess::exited() const {
    if (!running()) return false;
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return last_os_error();
    return info.si_pid == pid_;
}

OsResult<int> read_then_wait(ChildProcess& child, UniqueFd& pipe, std::string& text) {
    if (OsStatus read = read_to_end(pipe.get(), text); !read) return std::unexpected(read.error());
    pipe.reset();
    return child.wait();
}

std::string exit_status_text(int wait_status) {
    if (WIFEXITED(wait_status)) return "exit status: " + std::to_string(WEXITSTATUS(wait_status));
    // Children are waited for without WUNTRACED, so the only other ending is a signal.
    const int signal_number = WTERMSIG(wait_status);
    std::string text = "signal: " + std::to_string(signal_number);
    if (const char* abbreviation = ::sigabbrev_np(signal_number)) text += std::string(" (SIG") + abbreviation + ")";
    return text;
}

OsResult<std::string> run_capturing_output(const std::vector<std::string>& argv) {
    auto child = ChildProcess::spawn(argv, {.output = ChildStream::Pipe});
    if (!child) return std::unexpected(child.error());
    std::string output;
    const OsResult<int> status = read_then_wait(*child, child->output, output);
    if (!status) return std::unexpected(status.error());
    if (*status != 0) return std::unexpected(exit_status_text(*status));
    return output;
}

}  // namespace korvel
