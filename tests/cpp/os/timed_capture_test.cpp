#include "os/timed_capture.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>

#include "os/os_test_support.hpp"

namespace korvel {
namespace {

using namespace std::chrono_literals;
using Ending = CapturedRun::Ending;

OsResult<CapturedRun> capture(const std::string& script, std::chrono::milliseconds limit,
                              const std::atomic<bool>* cancelled = nullptr) {
    auto child = ChildProcess::spawn({"sh", "-c", script}, {.output = ChildStream::Pipe,
                                                           .error = ChildStream::Pipe,
                                                           .own_process_group = true});
    if (!child) return std::unexpected(child.error());
    return capture_until(*child, std::chrono::steady_clock::now() + limit, cancelled);
}

TEST(TimedCapture, CollectsBothStreamsAndTheExit) {
    // More than a pipe holds on both streams at once: neither may stall the other.
    const auto run = capture("head -c 300000 /dev/zero; echo err >&2; head -c 300000 /dev/zero >&2; exit 3", 60s);
    ASSERT_TRUE(run) << run.error();
    EXPECT_EQ(run->ending, Ending::Exited);
    EXPECT_EQ(exit_status_text(run->wait_status), "exit status: 3");
    EXPECT_EQ(run->output.size(), 300000u);
    EXPECT_EQ(run->error.size(), 300004u);
    EXPECT_EQ(run->error.substr(0, 4), "err\n");
    EXPECT_TRUE(test::no_children_left());
}

TEST(TimedCapture, StopsAtTheDeadlineOrWhenCancelled) {
    std::atomic<bool> cancelled{true};
    const struct {
        std::string script;
        const std::atomic<bool>* cancelled;
        Ending ending;
    } cases[] = {
        // A program of its own keeps the pipes open; the group dies with the child.
        {"sleep 30 & echo started; sleep 30", nullptr, Ending::TimedOut},
        // Streams closed, still running: the exit is waited for within the limit too.
        {"exec >&- 2>&-; sleep 30", nullptr, Ending::TimedOut},
        {"echo started; sleep 30", &cancelled, Ending::Cancelled},
    };
    for (const auto& c : cases) {
        const auto run = capture(c.script, 300ms, c.cancelled);
        ASSERT_TRUE(run) << run.error();
        EXPECT_EQ(run->ending, c.ending) << c.script;
        EXPECT_TRUE(test::no_children_left()) << c.script;
    }
}

}  // namespace
}  // namespace korvel
