#include "video/frame_steps.hpp"

namespace korvel {

bool step_to(FrameSource& source, std::uint32_t frame) {
    if (!source.depends_on_earlier_frames()) return true;
    for (std::uint32_t earlier = 0; earlier < frame; ++earlier) {
        source.step(earlier);
        if (source.pending_error()) return false;
    }
    return true;
}

}  // namespace korvel
