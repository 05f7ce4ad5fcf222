#pragma once
// KORVEL_SCALE: a factor in (0, 1] by which render, save_frame and range renders shrink the
// frames they draw, for quick drafts. World coordinates do not depend on the frame size, and
// pixel-mode scenes keep mapping their coordinates with the scene's own size, so a scaled
// frame shows the same picture, smaller.
#include <cstdint>
#include <string_view>

#include "engine/error.hpp"

namespace korvel {

struct FrameSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The factor a setting's value gives; anything but a number in (0, 1] is a ValueError naming
// the variable, the value and what is accepted.
Result<double> parse_frame_scale(std::string_view value);
// Reads KORVEL_SCALE by the rule of every KORVEL_* variable (unset or blank: 1).
Result<double> frame_scale_from_environment();

// width and height times `scale`, each rounded down to an even number (H.264 in yuv420p needs
// even sizes) and at least 2; a scale of 1 keeps them as they are.
FrameSize scaled_frame_size(std::uint32_t width, std::uint32_t height, double scale);

}  // namespace korvel
