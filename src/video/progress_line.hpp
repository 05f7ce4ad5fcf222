#pragma once
// The line a render shows on a terminal while it runs: the output's file name, frames done of
// the total, percent, frames per second and the time left, redrawn in place.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/error.hpp"

namespace korvel {

// Whether a render shows the line: KORVEL_PROGRESS "1" forces it, "0" turns it off; unset (or
// blank), it shows when standard error is a terminal. Any other value is a ValueError naming the
// accepted ones.
Result<bool> progress_wanted();

// The line's text (without the carriage return and the erase that redraw it).
std::string progress_text(std::string_view name, std::uint32_t done, std::uint32_t total, double elapsed_seconds);

class ProgressLine {
public:
    // Draws on standard error; `output_path` is shown by its file name.
    ProgressLine(const std::string& output_path, std::uint32_t total);
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // `done` frames are finished. Redraws at most ten times a second.
    void update(std::uint32_t done);
    // Shows the finished count and moves to a new line, so nothing is left half-drawn.
    void finish();
    // Ends a render that failed: the line stays as it was and what follows starts on its own line.
    void stop();

private:
    using Clock = std::chrono::steady_clock;
    void draw(std::uint32_t done);

    std::string name_;
    std::uint32_t total_;
    Clock::time_point started_;
    Clock::time_point last_drawn_;
    bool drawn_ = false;
};

}  // namespace korvel
