#pragma once
// Reaching a frame in the middle of a timeline: what a render would have done before it.
#include <cstdint>
#include <optional>
#include <string>

#include "video/frame_source.hpp"

namespace korvel {

// The frames [first, end) of a timeline.
struct FrameRange {
    std::uint32_t first = 0;
    std::uint32_t end = 0;
};

// Steps through every frame before `frame` in order without drawing, when the source's frames
// depend on earlier ones, so that callbacks see the same sequence as in a whole render; without
// such dependence there is nothing to do. Stops at the first stored error, which it returns.
std::optional<std::string> step_to(FrameSource& source, std::uint32_t frame);

}  // namespace korvel
