#include "video/frame_loop.hpp"

#include <vector>

#include "video/video_encoder.hpp"

namespace korvel {

RendererFactory renderer_factory(RendererChoice choice) {
    return [choice](std::uint32_t width, std::uint32_t height) { return create_renderer(choice, width, height); };
}

std::expected<void, std::string> run_frame_loop(FrameSource& source, const std::string& path,
                                                const RendererFactory& make_renderer) {
    const FrameConfig config = source.frame_config();
    auto renderer = make_renderer(config.width, config.height);
    if (!renderer) return std::unexpected(display_text(renderer.error()));
    const EncoderConfig encoding{config.width, config.height, config.fps};
    Result<VideoEncoder> encoder = VideoEncoder::start(path, encoding);
    if (!encoder) return std::unexpected(encoder.error().message);

    const auto abort_with = [&](std::string message) {
        return std::unexpected(std::move(*encoder).abort(std::move(message)).message);
    };
    std::vector<std::uint8_t> frame(frame_byte_count(encoding));
    for (std::uint32_t i = 0; i < config.frame_count; ++i) {
        if (auto stored = source.pending_error()) return abort_with(std::move(*stored));
        const Color background = source.background(i);
        const DrawList items = source.draw_items(i);
        if (auto rendered = (*renderer)->render_frame(background, items, frame); !rendered) {
            return abort_with(display_text(rendered.error()));
        }
        if (auto stored = source.pending_error()) return abort_with(std::move(*stored));
        if (Status written = encoder->write_frame(frame); !written) return abort_with(std::move(written.error().message));
    }
    if (Status finished = std::move(*encoder).finish(); !finished) {
        remove_output_file(path);
        return std::unexpected(std::move(finished.error().message));
    }
    return {};
}

}  // namespace korvel
