#pragma once
// The self-test of the video path: one second of black 640 x 480 frames at 30 frames per second.
#include <expected>
#include <string>

#include "video/frame_loop.hpp"

namespace korvel {

// Runs the frame loop over the fixed silent frame source; a failure carries its display text.
std::expected<void, std::string> render_silence_to(const std::string& path,
                                                   const RendererFactory& make_renderer);

}  // namespace korvel
