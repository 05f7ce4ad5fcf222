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
    // Asked once, before the first frame: the form in which the renderer takes even-odd fills.
    virtual void use_fill_form(MeshForm) {}
    // Whether `frame` draws exactly what the frame before it drew, so that its bytes can go to
    // the encoder again without building or rendering it. Does the frame's own work (callbacks)
    // just as draw_items would; draw_items(frame) may still be asked for afterwards.
    virtual bool repeats_previous_frame(std::uint32_t) { return false; }
    // Asked by the renderer every ~50 ms while one frame is drawn, from the thread running the
    // frame loop: runs what must not wait for the next frame (pending signal handlers) and says
    // whether the render must stop; its cause is then reported through pending_error().
    virtual bool interrupted() { return false; }
};

}  // namespace korvel
