#pragma once
// Durations in seconds become whole numbers of frames.
#include <cstdint>

#include "engine/error.hpp"

namespace korvel {

// round(fps × seconds) in double precision, halves away from zero, at least 1 frame.
// Errors name "run_time", also when the duration came from wait().
Result<std::uint32_t> frame_count_for(std::uint32_t fps, float seconds);

}  // namespace korvel
