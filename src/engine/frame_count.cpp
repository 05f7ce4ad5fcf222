/*
 * Converts durations and times into frame numbers and checks frame ranges. Each error names the
 * user-facing parameter.
 */
#include "engine/frame_count.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/float_text.hpp"

namespace korvel {

Result<std::uint32_t> frame_count_for(std::uint32_t fps, float seconds) {
    if (!std::isfinite(seconds)) return value_error("run_time must be finite");
    if (seconds < 0.0f) return value_error("run_time must be >= 0");
    // The product is taken in double. Zero seconds still gives one frame: at fps 30, 0 s rounds to
    // 0 and becomes 1, and 1.25 s gives 37.5, which rounds to 38.
    const double frames = std::max(std::round(static_cast<double>(fps) * static_cast<double>(seconds)), 1.0);
    if (!std::isfinite(frames) || frames > static_cast<double>(std::numeric_limits<std::uint32_t>::max())) {
        return value_error("run_time produces too many frames");
    }
    return static_cast<std::uint32_t>(frames);
}

Result<std::uint32_t> frame_at_time(std::uint32_t fps, std::uint32_t total_frames, float seconds) {
    const float length = static_cast<float>(static_cast<double>(total_frames) / fps);
    // The negated form also refuses NaN. For example, 90 frames at 30 fps give a length of 3 s.
    if (!(seconds >= 0.0f && seconds <= length)) {
        return value_error("save_frame t must be a time within the timeline, [0, " + shortest_float_text(length) +
                           "] seconds");
    }
    // The end of the timeline gives total_frames itself (3 s × 30 = 90), so the clamp below turns
    // it into the last frame, 89.
    const double frame = std::floor(static_cast<double>(seconds) * fps + 1e-3);
    return static_cast<std::uint32_t>(std::min(frame, static_cast<double>(total_frames - 1)));
}

Status check_frame_range(std::uint32_t start, std::uint32_t stop, std::uint32_t total_frames) {
    // start < stop already implies stop ≥ 1.
    if (start < stop && stop <= total_frames) return {};
    return value_error("frame range must satisfy 0 <= start < stop <= " + std::to_string(total_frames) +
                       " (the timeline's frame count), got start=" + std::to_string(start) +
                       ", stop=" + std::to_string(stop));
}

}  // namespace korvel
