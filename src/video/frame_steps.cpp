/*
 * Replays a source's earlier frames without drawing, checking the stored error after each step so
 * that the first failure ends the replay.
 */
#include "video/frame_steps.hpp"

namespace korvel {

std::optional<std::string> step_to(FrameSource& source, std::uint32_t frame) {
    if (!source.depends_on_earlier_frames()) return std::nullopt;
    for (std::uint32_t earlier = 0; earlier < frame; ++earlier) {
        source.step(earlier);
        if (auto stored = source.pending_error()) return stored;
    }
    return std::nullopt;
}

}  // namespace korvel
