#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cerrno>

#include "test_support.hpp"
#include "video/child_process.hpp"

namespace korvel {
namespace {

int wait_status_of(const std::vector<std::string>& argv) {
    auto child = ChildProcess::spawn(argv, {});
    EXPECT_TRUE(child);
    return child ? child->wait().value_or(-1) : -1;
}

TEST(ChildProcess, ExitStatusText) {
    EXPECT_EQ(exit_status_text(wait_status_of({"sh", "-c", "exit 3"})), "exit status: 3");
    EXPECT_EQ(exit_status_text(wait_status_of({"sh", "-c", "kill -KILL $$"})), "signal: 9 (SIGKILL)");
    EXPECT_EQ(exit_status_text(wait_status_of({"sh", "-c", "kill -TERM $$"})), "signal: 15 (SIGTERM)");
}

TEST(ChildProcess, ArgumentsReachTheProgramUnchanged) {
    const auto output = run_capturing_output({"printf", "[%s]", "two words", "it's \"quoted\"", "$HOME;*", ""});
    ASSERT_TRUE(output) << output.error().message;
    EXPECT_EQ(*output, "[two words][it's \"quoted\"][$HOME;*][]");
}

TEST(ChildProcess, FailuresCarryTheOperatingSystemText) {
    const auto missing = ChildProcess::spawn({"korvel-no-such-program"}, {});
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().message, os_error_text(ENOENT));

    const auto nul_byte = ChildProcess::spawn({"printf", std::string("cut\0short", 9)}, {});
    ASSERT_FALSE(nul_byte);
    EXPECT_EQ(nul_byte.error().message, os_error_text(EINVAL));

    const auto failed = run_capturing_output({"sh", "-c", "echo partial; exit 2"});
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().message, "exit status: 2");
}

TEST(ChildProcess, DroppingARunningChildKillsAndReapsIt) {
    {
        auto child = ChildProcess::spawn({"sleep", "30"}, {.input = ChildStream::Pipe, .error = ChildStream::Pipe});
        ASSERT_TRUE(child);
        EXPECT_TRUE(child->running());
        EXPECT_FALSE(test::no_children_left());
    }
    EXPECT_TRUE(test::no_children_left());
}

TEST(ChildProcess, ChildStartsWithSigpipeAtItsDefault) {
    // The host may ignore SIGPIPE (an interpreter does); the child must not inherit that.
    struct sigaction ignore{}, previous{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);
    const auto dispositions = run_capturing_output({"grep", "SigIgn", "/proc/self/status"});
    sigaction(SIGPIPE, &previous, nullptr);
    ASSERT_TRUE(dispositions);
    // Bit 13 (SIGPIPE) of the child's ignored-signal mask is clear.
    const unsigned long long ignored = std::stoull(dispositions->substr(dispositions->find(':') + 1), nullptr, 16);
    EXPECT_EQ(ignored & (1ull << (SIGPIPE - 1)), 0u);
}

}  // namespace
}  // namespace korvel
