#pragma once
// What the frame loop and the renderer need to know about the frames of one render call.
// The scene snapshot implements it; so does the fixed source of the silence self-test.
#include <cstdint>
#include <optional>
#include <string>

#include "draw/draw_item.hpp"
#include "engine/color.hpp"

namespace korvel {

struct FrameConfig {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t fps = 0;
    std::uint32_t frame_count = 0;
};

class FrameSource {
public:
    virtual ~FrameSource() = default;
    virtual FrameConfig frame_config() = 0;
    // The stored callback error of this render, if any.
    virtual std::optional<std::string> pending_error() = 0;
    virtual Color background(std::uint32_t frame) = 0;
    // Never fails: problems are stored and reported through pending_error().
    virtual DrawList draw_items(std::uint32_t frame) = 0;
};

}  // namespace korvel
