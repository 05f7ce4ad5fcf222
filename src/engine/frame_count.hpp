#pragma once
// Durations in seconds become whole numbers of frames.
#include <cstdint>

#include "engine/error.hpp"

namespace korvel {

// round(fps × seconds) in double precision, halves away from zero, at least 1 frame.
// Errors name "run_time", also when the duration came from wait().
Result<std::uint32_t> frame_count_for(std::uint32_t fps, float seconds);

// The frame shown at `seconds` into a timeline of `total_frames` frames (at least 1): frame i
// shows from i / fps on, and the timeline's end shows its last frame. A thousandth of a frame
// absorbs the rounding of 32-bit times such as k / fps. Errors name "save_frame t".
Result<std::uint32_t> frame_at_time(std::uint32_t fps, std::uint32_t total_frames, float seconds);

// A range of frames [start, stop) of a timeline of `total_frames`: at least one frame, all in it.
// The error names the valid range.
Status check_frame_range(std::uint32_t start, std::uint32_t stop, std::uint32_t total_frames);

}  // namespace korvel
