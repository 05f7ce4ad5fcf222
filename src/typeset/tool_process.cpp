#include "typeset/tool_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string_view>

#include "typeset/os_files.hpp"

extern char** environ;

namespace korvel::typeset {
namespace {

struct Pipe {
    int read_end = -1;
    int write_end = -1;
    ~Pipe() {
        close_read();
        close_write();
    }
    void close_read() {
        if (read_end >= 0) ::close(read_end);
        read_end = -1;
    }
    void close_write() {
        if (write_end >= 0) ::close(write_end);
        write_end = -1;
    }
};

struct SpawnSetup {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    SpawnSetup() {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
};

// Our environment with PATH replaced (or added).
std::vector<std::string> child_environment(const std::optional<std::string>& search_path) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        if (search_path && text.starts_with("PATH=")) continue;
        entries.emplace_back(text);
    }
    if (search_path) entries.push_back("PATH=" + *search_path);
    return entries;
}

std::vector<char*> c_strings(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Reads both pipes until the child closes them, keeping standard error and dropping standard
// output; reading them together keeps a chatty tool from blocking on a full pipe.
void drain(Pipe& output, Pipe& error, std::string& error_text) {
    char buffer[16384];
    while (output.read_end >= 0 || error.read_end >= 0) {
        pollfd fds[2] = {{output.read_end, POLLIN, 0}, {error.read_end, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            output.close_read();  // the child sees closed pipes and can still be reaped
            error.close_read();
            return;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            Pipe& pipe = i == 0 ? output : error;
            const ssize_t got = ::read(pipe.read_end, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                pipe.close_read();
            } else if (i == 1) {
                error_text.append(buffer, static_cast<std::size_t>(got));
            }
        }
    }
}

int wait_for(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return status;
}

}  // namespace

std::expected<ToolRun, std::string> run_tool(const ToolCommand& command) {
    Pipe output;
    Pipe error;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return std::unexpected(os_error_text(errno));
    output.read_end = ends[0];
    output.write_end = ends[1];
    if (::pipe2(ends, O_CLOEXEC) != 0) return std::unexpected(os_error_text(errno));
    error.read_end = ends[0];
    error.write_end = ends[1];

    SpawnSetup setup;
    posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&setup.actions, output.write_end, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&setup.actions, error.write_end, STDERR_FILENO);
    posix_spawn_file_actions_addchdir_np(&setup.actions, command.working_directory.c_str());
    // The tool starts with default signal handling and nothing blocked, whatever the host set.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&setup.attributes, &defaults);
    posix_spawnattr_setsigmask(&setup.attributes, &none);
    posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    std::error_code ignored;
    const std::filesystem::path program = std::filesystem::absolute(command.program, ignored);
    std::vector<std::string> argv_texts{command.program.string()};
    argv_texts.insert(argv_texts.end(), command.arguments.begin(), command.arguments.end());
    std::vector<std::string> env_texts = child_environment(command.search_path);
    std::vector<char*> argv = c_strings(argv_texts);
    std::vector<char*> envp = c_strings(env_texts);

    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, program.c_str(), &setup.actions, &setup.attributes, argv.data(), envp.data());
    if (spawned != 0) return std::unexpected(os_error_text(spawned));
    output.close_write();
    error.close_write();

    ToolRun run;
    drain(output, error, run.standard_error);
    const int status = wait_for(pid);
    run.success = status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

}  // namespace korvel::typeset
