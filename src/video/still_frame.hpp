#pragma once
// One frame of a timeline, drawn alone and written as a PNG file.
#include <cstdint>
#include <expected>
#include <string>

#include "video/frame_loop.hpp"

namespace korvel {

// Steps through the frames before `frame` as a render would (see step_to), then draws only
// `frame` and writes it to `path` as an RGBA PNG, whole or not at all. A stored error of the
// source ends it before anything is written; a failure carries its display text.
std::expected<void, std::string> write_still_frame(FrameSource& source, const RendererFactory& make_renderer,
                                                   std::uint32_t frame, const std::string& path);

}  // namespace korvel
