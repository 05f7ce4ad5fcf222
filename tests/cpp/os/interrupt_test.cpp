/*
 * Checks InterruptPoller, which asks its check at most once per interval and keeps a stop once one
 * is seen or requested.
 */
#include "os/interrupt.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace korvel {
namespace {

TEST(InterruptPoller, AsksTheCheckAtMostOncePerIntervalAndStaysStopped) {
    int asked = 0;
    bool answer = false;
    InterruptPoller poller([&] { ++asked; return answer; }, std::chrono::milliseconds(20));
    for (int i = 0; i < 1000; ++i) EXPECT_FALSE(poller.poll());
    // The interval counts from construction, so a thousand quick polls never ask.
    EXPECT_EQ(asked, 0);  // the first interval has not passed
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    EXPECT_FALSE(poller.poll());
    EXPECT_EQ(asked, 1);
    answer = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    EXPECT_TRUE(poller.poll());
    EXPECT_TRUE(poller.stop_requested());
    answer = false;
    EXPECT_TRUE(poller.poll());  // a stop is never taken back
    // Once stopped, the poller no longer asks the check.
    EXPECT_EQ(asked, 2);
}

TEST(InterruptPoller, EmptyCheckNeverStopsUnlessAsked) {
    // An empty check with a zero interval never stops on its own.
    InterruptPoller poller{InterruptCheck{}, std::chrono::milliseconds(0)};
    EXPECT_FALSE(poller.poll());
    poller.request_stop();
    EXPECT_TRUE(poller.poll());
    EXPECT_TRUE(poller.stop_requested());
}

}  // namespace
}  // namespace korvel
