#pragma once
// Whether ffmpeg offers an encoder, asked by running `ffmpeg -hide_banner -encoders`.
#include <string_view>

namespace korvel {

// True if a line of ffmpeg's encoder list has `name` as its second field (the first is the
// capability flags column).
bool encoder_listed(std::string_view encoder_list, std::string_view name);

// Runs ffmpeg (ffmpeg_program) once; false if it cannot be started or fails.
bool encoder_available(std::string_view name);

}  // namespace korvel
