#pragma once
// What the frame loop and the renderer need to know about the frames of one render call.
// The scene snapshot implements it; so does the fixed source of the silence self-test.
#include <cstdint>
#include <optional>
#include <string>

#include "draw/draw_item.hpp"
#include "engine/color.hpp"
#include "engine/frame_digest.hpp"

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
    // Whether `frame` draws exactly what the frame before it drew, so that its bytes can go to
    // the encoder again without building or rendering it. Does the frame's own work (callbacks)
    // just as draw_items would; draw_items(frame) may still be asked for afterwards.
    virtual bool repeats_previous_frame(std::uint32_t) { return false; }
    // Whether a frame's content depends on the frames before it (callbacks that keep state),
    // so that drawing frame k alone must first step through frames 0 to k - 1.
    virtual bool depends_on_earlier_frames() { return false; }
    // Does the frame's own work (callbacks) as draw_items would, without building anything to draw.
    virtual void step(std::uint32_t) {}
    // Feeds `hash` what the frame's pixels depend on besides its size and the renderer: the
    // background, the shapes in drawing order and the camera. Does the frame's own work as
    // draw_items would; problems are stored and reported through pending_error().
    virtual void hash_frame(std::uint32_t frame, DigestHasher& hash) = 0;
};

}  // namespace korvel
