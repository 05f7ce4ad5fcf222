/*
 * Formats and redraws the progress line. progress_text builds the text, and ProgressLine writes
 * each redraw straight to standard error. After the first draw, update redraws at most every 100
 * ms. finish draws the total and ends the line, while stop ends the line only if something was
 * drawn.
 */
#include "video/progress_line.hpp"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/messages.hpp"
#include "os/environment.hpp"

namespace korvel {
namespace {

constexpr auto kRedrawInterval = std::chrono::milliseconds(100);

// Written with one write() each, straight to the descriptor: the render runs without the
// interpreter, and a partial line must not sit in a buffer.
void write_to_standard_error(const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(STDERR_FILENO, text.data() + written, text.size() - written);
        if (n <= 0) return;  // a progress line is not worth failing a render for
        written += static_cast<std::size_t>(n);
    }
}

std::string duration_text(double seconds) {
    // Example: 75.4 s gives "1m15s", 3725 s is 62 minutes and gives "1h02m", and 42 s gives "42s".
    const long whole = std::lround(seconds);
    if (whole < 60) return std::to_string(whole) + "s";
    const long minutes = whole / 60;
    char text[32];
    if (minutes < 60) {
        std::snprintf(text, sizeof text, "%ldm%02lds", minutes, whole % 60);
    } else {
        std::snprintf(text, sizeof text, "%ldh%02ldm", minutes / 60, minutes % 60);
    }
    return text;
}

}  // namespace

Result<bool> progress_wanted() {
    const std::optional<std::string> value = korvel_setting("KORVEL_PROGRESS");
    // When the variable is unset, the line is shown only if standard error is a terminal.
    if (!value) return ::isatty(STDERR_FILENO) == 1;
    if (*value == "1") return true;
    if (*value == "0") return false;
    return value_error(invalid_setting("KORVEL_PROGRESS", "0 or 1", *value));
}

std::string progress_text(std::string_view name, std::uint32_t done, std::uint32_t total, double elapsed_seconds) {
    // A total of 0 counts as 100% instead of dividing by zero. The product is taken in 64 bits so
    // that 32-bit counts cannot overflow; 3 of 8 gives 37.
    const unsigned percent = total == 0 ? 100u : static_cast<unsigned>(std::uint64_t{done} * 100 / total);
    std::string text = std::string(name) + "  " + std::to_string(done) + "/" + std::to_string(total) + " frames  " +
                       std::to_string(percent) + "%";
    // The rate and time left are left out until a frame is done and time has passed, which avoids
    // dividing by zero.
    if (done == 0 || elapsed_seconds <= 0) return text;
    const double rate = done / elapsed_seconds;
    char rate_text[32];
    std::snprintf(rate_text, sizeof rate_text, "  %.1f fps  ", rate);
    // Example: 50 of 200 frames done in 10 s gives 5.0 fps, and 150 / 5 = 30 gives "30s left".
    return text + rate_text + duration_text((total - done) / rate) + " left";
}

ProgressLine::ProgressLine(const std::string& output_path, std::uint32_t total)
    : name_(std::filesystem::path(output_path).filename().string()), total_(total), started_(Clock::now()) {
    // A path with no file name part, such as one ending in a slash, is shown whole.
    if (name_.empty()) name_ = output_path;
}

void ProgressLine::update(std::uint32_t done) {
    // The first update always draws, since nothing has been drawn yet.
    if (drawn_ && Clock::now() - last_drawn_ < kRedrawInterval) return;
    draw(done);
}

void ProgressLine::finish() {
    draw(total_);
    write_to_standard_error("\n");
}

void ProgressLine::stop() {
    if (drawn_) write_to_standard_error("\n");
}

void ProgressLine::draw(std::uint32_t done) {
    last_drawn_ = Clock::now();
    drawn_ = true;
    const double elapsed = std::chrono::duration<double>(last_drawn_ - started_).count();
    // Carriage return, the text, then erase whatever a longer earlier line left to the right.
    write_to_standard_error("\r" + progress_text(name_, done, total_, elapsed) + "\x1b[K");
}

}  // namespace korvel
