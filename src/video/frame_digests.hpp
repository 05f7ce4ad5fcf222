#pragma once
// The digests of a range of frames: everything that decides each frame's pixels, hashed.
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "video/frame_steps.hpp"

namespace korvel {

// What decides every frame's pixels beside the frame's own content.
struct DigestContext {
    std::string_view renderer;  // the backend setting that will draw the frames
    std::string_view version;   // of the module, whose code draws them
};

// One digest (32 hex digits) per frame of [first, end): the frame size, the context, then the
// frame's background, shapes in drawing order and camera. Steps through earlier frames as a
// range render does, runs every callback and draws nothing. A stored error of the source ends
// it and is the failure.
std::expected<std::vector<std::string>, std::string> frame_digests(FrameSource& source, FrameRange frames,
                                                                   const DigestContext& context);

}  // namespace korvel
