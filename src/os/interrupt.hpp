#pragma once
// Cooperative interruption of long native work (fractal bands, automaton steps, tessellation,
// rasterising, piece building). The caller hands the work an InterruptCheck; the Python binding's
// check takes the interpreter lock and runs pending signal handlers, so Ctrl-C or any raising
// handler can end the work. Only the thread that started the work calls the check; threads
// helping it read the poller's stop flag.
#include <atomic>
#include <chrono>
#include <functional>
#include <utility>

namespace korvel {

// True when the work must stop. An empty check never stops.
using InterruptCheck = std::function<bool()>;

// Paces an InterruptCheck for inner loops: poll() reads the clock and asks the check at most
// once per interval (about 50 ms). Once the check has said stop, every later poll() says stop,
// and helper threads see it through stop_requested().
class InterruptPoller {
public:
    using Clock = std::chrono::steady_clock;

    explicit InterruptPoller(InterruptCheck check,
                             std::chrono::milliseconds interval = std::chrono::milliseconds(50))
        : check_(std::move(check)), interval_(interval), next_(Clock::now() + interval) {}

    // Called from the thread that started the work.
    bool poll() {
        if (stop_.load(std::memory_order_relaxed)) return true;
        if (!check_) return false;
        const auto now = Clock::now();
        if (now < next_) return false;
        next_ = now + interval_;
        if (check_()) stop_.store(true, std::memory_order_relaxed);
        return stop_.load(std::memory_order_relaxed);
    }

    // Any thread may ask; helper threads end their share of the work when it is true.
    bool stop_requested() const { return stop_.load(std::memory_order_relaxed); }

    // Makes every thread stop, e.g. when one of them has failed.
    void request_stop() { stop_.store(true, std::memory_order_relaxed); }

private:
    InterruptCheck check_;
    std::chrono::milliseconds interval_;
    Clock::time_point next_;
    std::atomic<bool> stop_{false};
};

}  // namespace korvel
