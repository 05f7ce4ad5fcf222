/*
 * Checks whether ffmpeg offers an encoder by running its encoder listing once and scanning the
 * captured text for a line whose second whitespace-separated field equals the name. encoder_listed
 * does the scan on any text without starting a process, and encoder_available feeds it ffmpeg's
 * output, decoded lossily.
 */
#include "video/encoder_probe.hpp"

#include <optional>

#include "engine/utf8.hpp"
#include "os/child_process.hpp"
#include "video/ffmpeg_program.hpp"

namespace korvel {
namespace {

constexpr std::string_view kFieldSeparators = " \t\n\v\f\r";

// Skips the leading blanks, the first field and the blanks after it. An npos from any find carries
// through the later finds, so a line with fewer than two fields gives none. For example, " V.....
// libx264 H.264" gives "libx264".
std::optional<std::string_view> second_field(std::string_view line) {
    std::size_t begin = line.find_first_not_of(kFieldSeparators);
    begin = line.find_first_of(kFieldSeparators, begin);
    begin = line.find_first_not_of(kFieldSeparators, begin);
    if (begin == std::string_view::npos) return std::nullopt;
    const std::size_t end = line.find_first_of(kFieldSeparators, begin);
    return line.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
}

}  // namespace

bool encoder_listed(std::string_view encoder_list, std::string_view name) {
    while (!encoder_list.empty()) {
        const std::size_t line_end = encoder_list.find('\n');
        std::string_view line = encoder_list.substr(0, line_end);
        // A last line with no newline is still scanned; the list then becomes empty and the loop
        // ends.
        encoder_list = line_end == std::string_view::npos ? std::string_view{} : encoder_list.substr(line_end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (second_field(line) == name) return true;
    }
    return false;
}

bool encoder_available(std::string_view name) {
    const OsResult<std::string> list = run_capturing_output({ffmpeg_program(), "-hide_banner", "-encoders"});
    return list && encoder_listed(utf8_lossy(*list), name);
}

}  // namespace korvel
