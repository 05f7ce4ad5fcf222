#include "os/child_process.hpp"

#include <fcntl.h>
#include <linux/close_range.h>
#include <signal.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string_view>
#include <system_error>

#include "os/pipe_io.hpp"
#include "os/program_search.hpp"

namespace korvel {
namespace {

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

std::vector<char*> c_strings(const std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// The files the child tries to run, in order: the program given (made absolute here, since the
// child resolves a relative path after changing directory), or argv[0] itself when it names a
// path, or argv[0] in each directory of the search path.
OsResult<std::vector<std::string>> program_candidates(const std::vector<std::string>& argv, const SpawnOptions& options) {
    if (options.program) {
        std::error_code error;
        const std::filesystem::path program = std::filesystem::absolute(*options.program, error);
        if (error) return std::unexpected(os_error_text(error.value()));
        return std::vector<std::string>{program.string()};
    }
    if (argv[0].contains('/')) return std::vector<std::string>{argv[0]};
    std::vector<std::string> candidates;
    for (const std::filesystem::path& directory : search_path_directories()) {
        candidates.push_back((directory / argv[0]).string());
    }
    return candidates;
}

// Everything the child needs, prepared before the fork: between fork and exec only
// async-signal-safe calls may run, so nothing there allocates.
struct ChildPlan {
    std::vector<std::string> candidates;
    std::vector<char*> argv;
    std::vector<char*> given_envp;
    char* const* envp = nullptr;
    std::array<int, 3> stream_fds{-1, -1, -1};  // per standard stream: the pipe end to install, or -1 for null
    const char* working_directory = nullptr;
    bool own_process_group = false;
    pid_t parent = 0;
};

// Reports errno to the parent through `report` and ends the child.
[[noreturn]] void fail_in_child(int report) {
    const int error_number = errno;
    (void)!::write(report, &error_number, sizeof error_number);
    ::_exit(127);
}

// Runs in the child after the fork; never returns.
[[noreturn]] void become_program(const ChildPlan& plan, int report) {
    // Killed when the thread that started it ends, so that it never outlives a process that died
    // without cleaning up; a parent that is already gone is noticed by the changed parent id.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != plan.parent) fail_in_child(report);
    if (plan.own_process_group && ::setpgid(0, 0) != 0) fail_in_child(report);
    // No signal blocked and SIGPIPE at its default action, whatever the host process (an
    // interpreter that ignores SIGPIPE, say) has set for itself.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction default_action{};
    default_action.sa_handler = SIG_DFL;
    ::sigaction(SIGPIPE, &default_action, nullptr);
    for (int target = 0; target < 3; ++target) {
        int fd = plan.stream_fds[target];
        if (fd < 0) fd = ::open("/dev/null", target == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (fd < 0) fail_in_child(report);
        if (fd == target) {
            if (::fcntl(fd, F_SETFD, 0) != 0) fail_in_child(report);  // keep it across the exec
        } else if (::dup2(fd, target) < 0) {
            fail_in_child(report);
        }
    }
    // Descriptors the host opened without close-on-exec must not keep our pipes open.
    ::close_range(3, ~0u, CLOSE_RANGE_CLOEXEC);
    if (plan.working_directory != nullptr && ::chdir(plan.working_directory) != 0) fail_in_child(report);
    int refused = 0;
    for (const std::string& candidate : plan.candidates) {
        ::execve(candidate.c_str(), plan.argv.data(), plan.envp);
        if (errno == EACCES) refused = EACCES;
        if (errno != ENOENT && errno != ENOTDIR && errno != EACCES) break;
    }
    if (refused != 0 && (errno == ENOENT || errno == ENOTDIR)) errno = refused;
    fail_in_child(report);
}

// Connects each standard stream to a new pipe or leaves it for the null device; the result
// holds our ends and the child's ends by descriptor number.
struct StreamEnds {
    std::array<UniqueFd, 3> ours;
    std::array<UniqueFd, 3> child;
};

OsResult<StreamEnds> make_streams(const SpawnOptions& options) {
    const std::array<ChildStream, 3> streams{options.input, options.output, options.error};
    StreamEnds ends;
    for (int target = 0; target < 3; ++target) {
        if (streams[target] == ChildStream::Null) continue;
        auto pipe = make_pipe();
        if (!pipe) return std::unexpected(pipe.error());
        const bool child_reads = target == STDIN_FILENO;
        ends.child[target] = std::move(child_reads ? pipe->read_end : pipe->write_end);
        ends.ours[target] = std::move(child_reads ? pipe->write_end : pipe->read_end);
    }
    return ends;
}

// Starts the planned program; the result is its process id, or the error the child reported.
OsResult<pid_t> start_program(const ChildPlan& plan) {
    OsResult<Pipe> report = make_pipe();
    if (!report) return std::unexpected(report.error());
    // _Fork: no fork handlers run (they belong to the host's libraries and may take locks).
    const pid_t pid = ::_Fork();
    if (pid < 0) return last_os_error();
    if (pid == 0) become_program(plan, report->write_end.get());
    report->write_end.reset();
    int error_number = 0;
    ssize_t got;
    do {
        got = ::read(report->read_end.get(), &error_number, sizeof error_number);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) return pid;  // closed by the exec: the program runs
    int ignored;
    while (::waitpid(pid, &ignored, 0) < 0 && errno == EINTR) {
    }
    return std::unexpected(os_error_text(error_number));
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
    OsResult<std::vector<std::string>> candidates = program_candidates(argv, options);
    if (!candidates) return std::unexpected(candidates.error());
    OsResult<StreamEnds> ends = make_streams(options);
    if (!ends) return std::unexpected(ends.error());

    ChildPlan plan;
    plan.candidates = std::move(*candidates);
    plan.argv = c_strings(argv);
    plan.own_process_group = options.own_process_group;
    plan.parent = ::getpid();
    if (options.environment) plan.given_envp = c_strings(*options.environment);
    plan.envp = options.environment ? plan.given_envp.data() : environ;
    for (int target = 0; target < 3; ++target) plan.stream_fds[target] = ends->child[target].get();
    if (options.working_directory) plan.working_directory = options.working_directory->c_str();
    const OsResult<pid_t> pid = start_program(plan);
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
    if (group_leader_) {
        // Programs the leader started and left behind go with it: killed while the leader is
        // still unreaped, so that its id cannot name another group yet.
        siginfo_t info{};
        int waited;
        do {
            waited = ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT);
        } while (waited < 0 && errno == EINTR);
        if (waited == 0) ::kill(-pid_, SIGKILL);
    }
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

bool process_running(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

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
