/*
 * Supplies a fixed frame source whose frames are all plain black and carry no draw items, and
 * renders it to `path` through the shared frame loop, so the video path can be exercised without
 * any user timeline.
 */
#include "video/silence.hpp"

namespace korvel {
namespace {

class SilenceSource final : public FrameSource {
public:
    FrameConfig frame_config() override { return {.width = 640, .height = 480, .fps = 30, .frame_count = 30}; }
    std::optional<std::string> pending_error() override { return std::nullopt; }
    Color background(std::uint32_t) override { return kBlack; }
    DrawList draw_items(std::uint32_t) override { return {}; }
    // A frame's hash covers only its background colour, since every frame draws nothing else.
    void hash_frame(std::uint32_t frame, DigestHasher& hash) override { hash_color(hash, background(frame)); }
};

}  // namespace

std::expected<void, std::string> render_silence_to(const std::string& path, const RendererFactory& make_renderer) {
    SilenceSource source;
    return run_frame_loop(source, path, make_renderer);
}

}  // namespace korvel
