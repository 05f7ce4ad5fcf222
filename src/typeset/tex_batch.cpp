/*
 * Runs the TeX tools for several formulas on worker threads while the caller keeps submitting.
 * submit records a ticket and, for a new formula, a job, and starts a worker while fewer than
 * parallel_ are active. Workers take jobs in order and set their SVG results. finish waits for the
 * ticket's job under lock_, polling the interrupt check between waits.
 */
#include "typeset/tex_batch.hpp"

#include <algorithm>

#include "typeset/tex_cache.hpp"

namespace korvel {
namespace {

// How long a wait for the tools goes before the caller is asked whether to stop.
constexpr std::chrono::milliseconds kInterruptSlice{50};

}  // namespace

TexBatch::TexBatch(unsigned parallel) : parallel_(std::max(parallel, 1u)) {}

TexBatch::~TexBatch() {
    stopping_ = true;
    workers_.clear();  // joins them
}

std::size_t TexBatch::submit(PendingTex pending) {
    const std::lock_guard<std::mutex> guard(lock_);
    // Formulas with equal tool runs share one job: submitting A, B, A makes jobs 0 and 1 and
    // tickets 0, 1 and 2, with ticket 2 on job 0.
    const auto same = std::ranges::find(jobs_, pending.run, &Job::run);
    const auto job = static_cast<std::size_t>(same - jobs_.begin());
    if (same == jobs_.end()) {
        jobs_.push_back(Job{pending.run, std::nullopt});
        if (working_ < parallel_) {
            ++working_;
            workers_.emplace_back([this] { work(); });
        }
    }
    tickets_.push_back(Ticket{std::move(pending), job});
    return tickets_.size() - 1;
}

TexResult<prim::Outline> TexBatch::finish(std::size_t ticket, const InterruptCheck& interrupted) {
    const Ticket& t = tickets_[ticket];
    std::unique_lock<std::mutex> guard(lock_);
    Job& job = jobs_[t.job];
    const auto settled = [&] { return job.svg.has_value() || stopping_; };
    // wait_for returns false when the slice ends with the job unsettled. The lock is released
    // while the interrupt check runs, so workers can still set results.
    while (!job_done_.wait_for(guard, kInterruptSlice, settled)) {
        guard.unlock();
        const bool stop = interrupted && interrupted();
        guard.lock();
        if (stop) cancel(guard);
    }
    if (stopping_) return tex_failure(TexError::Kind::Interrupted);
    // Only the first finish of a shared job passes store as true.
    const bool store = !std::exchange(job.stored, true);
    guard.unlock();
    // No worker touches a job once its result is set.
    return finish_tex(t.pending, *job.svg, store);
}

void TexBatch::cancel(std::unique_lock<std::mutex>& guard) {
    stopping_ = true;
    std::vector<std::pair<const std::filesystem::path*, const std::string*>> succeeded;
    for (const Ticket& t : tickets_) {
        Job& job = jobs_[t.job];
        // Only finished, successful jobs with a cache entry that have not yet been stored are
        // collected. They are marked stored, so a later finish does not store them again.
        if (job.svg && *job.svg && t.pending.cache_entry && !std::exchange(job.stored, true)) {
            succeeded.emplace_back(&*t.pending.cache_entry, &**job.svg);
        }
    }
    // No worker touches a job once its result is set.
    guard.unlock();
    // The files are written with lock_ released, and the lock is taken again because the caller's
    // guard expects it held.
    for (const auto& [entry, svg] : succeeded) store_cache_entry(*entry, *svg);
    guard.lock();
}

void TexBatch::work() {
    std::unique_lock<std::mutex> guard(lock_);
    while (!stopping_ && next_job_ < jobs_.size()) {
        Job& job = jobs_[next_job_++];
        guard.unlock();
        TexResult<std::string> svg = run_tex_tools(job.run, &stopping_);
        guard.lock();
        job.svg = std::move(svg);
        job_done_.notify_all();
    }
    // This is counted down under the lock, so a later submit starts a new worker once this one has
    // left its loop.
    --working_;
}

}  // namespace korvel
