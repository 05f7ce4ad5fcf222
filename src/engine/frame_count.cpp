#include "engine/frame_count.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korvel {

Result<std::uint32_t> frame_count_for(std::uint32_t fps, float seconds) {
    if (!std::isfinite(seconds)) return value_error("run_time must be finite");
    if (seconds < 0.0f) return value_error("run_time must be >= 0");
    const double frames = std::max(std::round(static_cast<double>(fps) * static_cast<double>(seconds)), 1.0);
    if (!std::isfinite(frames) || frames > static_cast<double>(std::numeric_limits<std::uint32_t>::max())) {
        return value_error("run_time produces too many frames");
    }
    return static_cast<std::uint32_t>(frames);
}

}  // namespace korvel
