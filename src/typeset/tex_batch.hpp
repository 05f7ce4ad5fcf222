#pragma once
// Tool runs for several formulas at once: each formula whose SVG is not cached yet is handed
// over while its caller goes on, and its outline is taken back later. Taken back in the order
// they were handed over, the outlines, the cache writes and the first error are those of
// running the pipeline on each formula in turn.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "os/cores.hpp"
#include "os/interrupt.hpp"
#include "typeset/tex_pipeline.hpp"

namespace korvel {

class TexBatch {
public:
    // At most `parallel` formulas are typeset at a time.
    explicit TexBatch(unsigned parallel = available_cores());
    TexBatch(const TexBatch&) = delete;
    TexBatch& operator=(const TexBatch&) = delete;
    // Runs not started are dropped; running ones are killed, their temporary directories removed.
    ~TexBatch();

    // Starts the formula's runs, or joins the runs of the same formula handed over earlier (the
    // one-at-a-time pipeline would find that formula cached by then). The result is the ticket
    // for `finish`.
    std::size_t submit(PendingTex pending);

    // Waits for the runs and finishes the formula as the pipeline does; the SVG of a formula
    // handed over twice is stored in the cache once, by the first ticket finished. While it
    // waits, `interrupted` is asked on this thread every 50 ms or so; once it says stop, the
    // runs still going are killed (their directories removed), every formula whose runs have
    // succeeded is stored in the cache, and this and every later finish is Interrupted.
    TexResult<prim::Outline> finish(std::size_t ticket, const InterruptCheck& interrupted = {});

private:
    struct Job {
        TexToolRun run;
        std::optional<TexResult<std::string>> svg;  // set once its runs are over
        bool stored = false;                        // a ticket has been finished with it
    };
    struct Ticket {
        PendingTex pending;
        std::size_t job;
    };

    void work();
    // Stops every run and stores what has succeeded so far.
    void cancel(std::unique_lock<std::mutex>& guard);

    const unsigned parallel_;
    std::atomic<bool> stopping_{false};  // set once: by the destructor or, under lock_, an interrupt
    std::mutex lock_;
    std::condition_variable job_done_;
    std::deque<Job> jobs_;         // grows at the back only, so references stay valid
    std::size_t next_job_ = 0;     // the first job no worker has taken
    unsigned working_ = 0;         // workers that have not finished their loop
    std::vector<Ticket> tickets_;  // touched by the caller's thread only
    std::vector<std::jthread> workers_;
};

}  // namespace korvel
