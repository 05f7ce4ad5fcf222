/*
 * Runs real programs through ChildProcess::spawn and checks what reaches them and what comes back.
 * Arguments and environment pass without a shell, the program path is set apart from argv[0], and
 * failures carry the operating system's text. Other cases check that a child is killed and reaped
 * when its owner is dropped, when its spawning thread ends, or when its group leader exits, and
 * that it starts with SIGPIPE at the default.
 */
#include "os/child_process.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "os/os_test_support.hpp"

namespace korvel {
namespace {

using test::EnvOverride;

// Returns the raw wait status, or −1 when spawn or wait fails.
int wait_status_of(const std::vector<std::string>& argv) {
    auto child = ChildProcess::spawn(argv, {});
    EXPECT_TRUE(child);
    return child ? child->wait().value_or(-1) : -1;
}

// What the program writes to its standard output, or the failure text.
std::string output_of(const std::vector<std::string>& argv, SpawnOptions options) {
    // Output is always piped here, whatever the caller asked for.
    options.output = ChildStream::Pipe;
    auto child = ChildProcess::spawn(argv, options);
    if (!child) return "error: " + child.error();
    std::string output;
    const OsResult<int> status = read_then_wait(*child, child->output, output);
    if (!status) return "error: " + status.error();
    return *status == 0 ? output : "error: " + exit_status_text(*status);
}

TEST(ChildProcess, ExitStatusText) {
    // The shell kills itself through $$, so the status carries the signal, formatted with its
    // number and name.
    EXPECT_EQ(exit_status_text(wait_status_of({"sh", "-c", "exit 3"})), "exit status: 3");
    EXPECT_EQ(exit_status_text(wait_status_of({"sh", "-c", "kill -KILL $$"})), "signal: 9 (SIGKILL)");
    EXPECT_EQ(exit_status_text(wait_status_of({"sh", "-c", "kill -TERM $$"})), "signal: 15 (SIGTERM)");
}

TEST(ChildProcess, ArgumentsReachTheProgramUnchanged) {
    // printf repeats its format for each argument, so each one appears in brackets exactly as
    // passed, the empty one as []; no shell expands $HOME, ; or *.
    const auto output = run_capturing_output({"printf", "[%s]", "two words", "it's \"quoted\"", "$HOME;*", ""});
    ASSERT_TRUE(output) << output.error();
    EXPECT_EQ(*output, "[two words][it's \"quoted\"][$HOME;*][]");
}

TEST(ChildProcess, FailuresCarryTheOperatingSystemText) {
    // A string with an embedded NUL byte, which cannot pass through a C string.
    const std::string nul("cut\0short", 9);
    const struct {
        std::vector<std::string> argv;
        SpawnOptions options;
        int error_number;
    } cases[] = {
        {{"korvel-no-such-program"}, {}, ENOENT},
        {{"sh"}, {.program = "/korvel-no-such-dir/sh"}, ENOENT},
        {{"pwd"}, {.working_directory = "/korvel-no-such-dir"}, ENOENT},
        {{}, {}, EINVAL},
        {{"printf", nul}, {}, EINVAL},
        {{"sh"}, {.program = "/bin/" + nul}, EINVAL},
        {{"pwd"}, {.working_directory = "/" + nul}, EINVAL},
        {{"sh"}, {.environment = std::vector<std::string>{"PATH=/bin:" + nul}}, EINVAL},
    };
    // Each failing spawn returns the text os_error_text gives for the expected errno. ENOENT
    // covers a missing program, program path or directory. EINVAL covers an empty argv and a NUL
    // in any argument, path, directory or environment entry.
    for (const auto& c : cases) {
        const auto child = ChildProcess::spawn(c.argv, c.options);
        ASSERT_FALSE(child);
        EXPECT_EQ(child.error(), os_error_text(c.error_number));
    }

    // The partial output is dropped; the nonzero exit becomes the error.
    const auto failed = run_capturing_output({"sh", "-c", "echo partial; exit 2"});
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error(), "exit status: 2");
}

TEST(ChildProcess, ProgramRunsAsGivenWithArgv0Unchanged) {
    EXPECT_EQ(output_of({"given-name", "-c", "echo \"$0\""}, {.program = "/bin/sh"}), "given-name\n");
}

TEST(ChildProcess, StartsInTheWorkingDirectory) {
    // canonical resolves any symlink in the temp path, since pwd -P prints the physical directory.
    const std::filesystem::path dir = std::filesystem::canonical(std::filesystem::temp_directory_path());
    EXPECT_EQ(output_of({"pwd", "-P"}, {.working_directory = dir}), dir.string() + "\n");
}

TEST(ChildProcess, ChangedEnvironmentReplacesOnlyWhatItNames) {
    const std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    EnvOverride env{{"KORVEL_DROP_ME", "1"}, {"KORVEL_DROP_ME_TOO", "2"}, {"KORVEL_KEEP", "3"}};
    const auto dropped = [](std::string_view name) { return name.starts_with("KORVEL_DROP"); };
    // PATH and KORVEL_NEW are set over the inherited entries and names the predicate matches are
    // dropped, so HOME and KORVEL_KEEP pass through.
    const SpawnOptions options{.environment = changed_environment({{"PATH", "/korvel/bin:/bin"}, {"KORVEL_NEW", "4"}},
                                                                  dropped)};
    EXPECT_EQ(output_of({"sh", "-c", "echo \"$PATH|$HOME|$KORVEL_DROP_ME$KORVEL_DROP_ME_TOO|$KORVEL_KEEP|$KORVEL_NEW\""},
                        options),
              "/korvel/bin:/bin|" + home + "||3|4\n");
    // PATH is replaced rather than added a second time.
    EXPECT_EQ(std::ranges::count_if(*options.environment, [](const std::string& e) { return e.starts_with("PATH="); }),
              1);
    EXPECT_EQ(output_of({"sh", "-c", "echo \"$PATH\""}, {}), std::string(std::getenv("PATH")) + "\n");
}

TEST(ChildProcess, DroppingARunningChildKillsAndReapsIt) {
    {
        auto child = ChildProcess::spawn({"sleep", "30"}, {.input = ChildStream::Pipe, .error = ChildStream::Pipe});
        ASSERT_TRUE(child);
        EXPECT_TRUE(child->running());
        EXPECT_FALSE(test::no_children_left());
    }
    // Leaving the scope destroyed a child that was still sleeping, and no child, running or
    // unreaped, is left.
    EXPECT_TRUE(test::no_children_left());
}

TEST(ChildProcess, ChildStartsWithSigpipeAtItsDefault) {
    // The host may ignore SIGPIPE (an interpreter does); the child must not inherit that.
    struct sigaction ignore{}, previous{};
    ignore.sa_handler = SIG_IGN;
    // The previous disposition is restored before any assertion can return early.
    sigaction(SIGPIPE, &ignore, &previous);
    // grep is the child, so /proc/self/status is its own, and the SigIgn line holds its
    // ignored-signal mask in hex.
    const auto dispositions = run_capturing_output({"grep", "SigIgn", "/proc/self/status"});
    sigaction(SIGPIPE, &previous, nullptr);
    ASSERT_TRUE(dispositions);
    // Bit 13 (SIGPIPE) of the child's ignored-signal mask is clear.
    const unsigned long long ignored = std::stoull(dispositions->substr(dispositions->find(':') + 1), nullptr, 16);
    EXPECT_EQ(ignored & (1ull << (SIGPIPE - 1)), 0u);
}

// Whether the process is gone (or a zombie nobody has reaped yet), waiting up to two seconds.
bool ends_soon(pid_t pid) {
    for (int i = 0; i < 200; ++i) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        // A missing stat file means the process was reaped. The state letter follows the last ')'
        // and a space, found from the right because the command name can contain ')'.
        if (!std::getline(stat, line) || line.substr(line.rfind(')') + 2, 1) == "Z") return true;
        ::usleep(10'000);
    }
    return false;
}

TEST(ChildProcess, AChildDiesWithTheThreadThatStartedIt) {
    std::optional<ChildProcess> child;
    std::thread([&] { child = ChildProcess::spawn({"sleep", "30"}, {}).value(); }).join();
    const OsResult<int> status = child->wait();
    ASSERT_TRUE(status);
    // sleep 30 would still be running, so SIGKILL shows the child ended with the thread that
    // spawned it.
    EXPECT_EQ(exit_status_text(*status), "signal: 9 (SIGKILL)");
}

TEST(ChildProcess, WhatAGroupLeaderLeftBehindIsKilledWhenItExits) {
    // sh starts a background sleep with its output sent to /dev/null, prints that sleep's id and
    // exits, leaving the sleep in the group.
    auto child = ChildProcess::spawn({"sh", "-c", "sleep 30 >/dev/null 2>&1 & echo $!"},
                                     {.output = ChildStream::Pipe, .own_process_group = true});
    ASSERT_TRUE(child);
    std::string output;
    const OsResult<int> status = read_then_wait(*child, child->output, output);
    ASSERT_TRUE(status);
    EXPECT_EQ(exit_status_text(*status), "exit status: 0");
    // The left-behind sleep, whose id sh printed, must end within two seconds.
    EXPECT_TRUE(ends_soon(std::stoi(output)));
}

}  // namespace
}  // namespace korvel
