/*
 * Keeps threads - 1 helpers waiting on a generation counter: run stores the work, sets running_ to
 * the helper count, bumps the generation, runs worker 0 itself, then waits for the count to reach
 * zero while polling. Each helper runs the work once per generation with its own index.
 */
#include "render/cpu/band_pool.hpp"

#include <chrono>

namespace korvel::cpu {

BandPool::BandPool(unsigned threads) {
    for (unsigned worker = 1; worker < threads; ++worker) {
        helpers_.emplace_back([this, worker](std::stop_token stop) { serve(stop, worker); });
    }
}

BandPool::~BandPool() {
    for (std::jthread& helper : helpers_) helper.request_stop();
    started_.notify_all();
    helpers_.clear();  // joins
}

void BandPool::run(const Work& work, InterruptPoller& poller) {
    {
        std::lock_guard lock(mutex_);
        work_ = &work;
        running_ = static_cast<unsigned>(helpers_.size());
        ++generation_;
    }
    started_.notify_all();
    work(0);
    std::unique_lock lock(mutex_);
    while (running_ > 0) {
        // Short waits, so an interrupt reaches the helpers within a poll interval.
        if (finished_.wait_for(lock, std::chrono::milliseconds(10), [this] { return running_ == 0; })) break;
        lock.unlock();
        poller.poll();
        lock.lock();
    }
    work_ = nullptr;
}

void BandPool::serve(std::stop_token stop, unsigned worker) {
    std::uint64_t seen = 0;
    for (;;) {
        const Work* work = nullptr;
        {
            std::unique_lock lock(mutex_);
            // False only when stop was requested; comparing generations makes each helper run a
            // frame's work once however often it wakes.
            if (!started_.wait(lock, stop, [&] { return generation_ != seen; })) return;
            seen = generation_;
            work = work_;
        }
        (*work)(worker);
        {
            std::lock_guard lock(mutex_);
            --running_;
        }
        finished_.notify_one();
    }
}

}  // namespace korvel::cpu
