#pragma once
// Threads that live as long as the renderer and draw each frame's bands with the thread that
// asked for the frame, so a frame costs no thread creation.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "os/interrupt.hpp"

namespace korvel::cpu {

// How band work asks whether to stop: the thread that started the frame polls the check, the
// helpers read the flag that its poll sets.
class StopQuery {
public:
    StopQuery(InterruptPoller& poller, bool polls) : poller_(&poller), polls_(polls) {}
    bool operator()() const { return polls_ ? poller_->poll() : poller_->stop_requested(); }

private:
    InterruptPoller* poller_;
    bool polls_;
};

class BandPool {
public:
    // Work of one frame for one thread; `worker` is 0 for the calling thread, 1.. for helpers.
    using Work = std::function<void(unsigned worker)>;

    // `threads` counts the caller too: threads - 1 helpers are started.
    explicit BandPool(unsigned threads);
    ~BandPool();
    BandPool(const BandPool&) = delete;
    BandPool& operator=(const BandPool&) = delete;

    unsigned threads() const { return static_cast<unsigned>(helpers_.size()) + 1; }

    // Runs `work` on every thread and returns when all have finished. While it waits for the
    // helpers, the caller keeps polling `poller` (which is how they learn to stop early).
    void run(const Work& work, InterruptPoller& poller);

private:
    void serve(std::stop_token stop, unsigned worker);

    std::mutex mutex_;
    std::condition_variable_any started_;
    std::condition_variable finished_;
    const Work* work_ = nullptr;
    std::uint64_t generation_ = 0;
    unsigned running_ = 0;
    std::vector<std::jthread> helpers_;
};

}  // namespace korvel::cpu
