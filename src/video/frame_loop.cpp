/*
 * Drives a render. It creates the renderer, steps to the start of the range, starts the encoder,
 * then draws each frame into a free FrameWriter buffer and sends that buffer. When the source says
 * a frame repeats, it sends the last drawn buffer again instead of drawing. The source's stored
 * error and the writer's failure are checked on every frame. Each failure after the encoder starts
 * stops the writer and aborts the encoder with the message.
 */
#include "video/frame_loop.hpp"

#include "video/frame_writer.hpp"
#include "video/video_encoder.hpp"

namespace korvel {
namespace {

// An interrupted frame was stopped by the source, which holds the cause.
std::string failure_text(FrameSource& source, const RenderError& error) {
    // When the renderer reports an interruption, the source's stored error is the real cause, so
    // its text is used. If no error is stored, or the error is of any other kind, the error's own
    // display text is used.
    if (std::holds_alternative<render_error::Interrupted>(error)) {
        if (auto stored = source.pending_error()) return std::move(*stored);
    }
    return display_text(error);
}

}  // namespace

std::expected<std::unique_ptr<Renderer>, RenderError> make_frame_renderer(FrameSource& source,
                                                                          const FrameConfig& config,
                                                                          const RendererFactory& make_renderer) {
    auto renderer = make_renderer(config.width, config.height);
    // The fill form is passed on only when creation succeeded, and before any draw list is built,
    // since draw lists are built in that form.
    if (renderer) source.use_fill_form((*renderer)->fill_form());
    return renderer;
}

std::expected<void, std::string> draw_frame(FrameSource& source, Renderer& renderer, const Color& background,
                                            const DrawList& items, std::span<std::uint8_t> out) {
    if (auto rendered = renderer.render_frame(background, items, out, [&source] { return source.interrupted(); });
        !rendered) {
        return std::unexpected(failure_text(source, rendered.error()));
    }
    return {};
}

RendererFactory renderer_factory(RendererChoice choice) {
    return [choice](std::uint32_t width, std::uint32_t height) { return create_renderer(choice, width, height); };
}

namespace {

std::expected<void, std::string> encode_frames(FrameSource& source, const FrameConfig& config, const std::string& path,
                                               const RendererFactory& make_renderer, FrameRange frames) {
    auto renderer = make_frame_renderer(source, config, make_renderer);
    if (!renderer) return std::unexpected(display_text(renderer.error()));
    // A stored error from the earlier frames returns before VideoEncoder::start, so no encoder is
    // ever started for it.
    if (auto stored = step_to(source, frames.first)) return std::unexpected(std::move(*stored));
    const EncoderConfig encoding{config.width, config.height, config.fps};
    Result<VideoEncoder> encoder = VideoEncoder::start(path, encoding);
    if (!encoder) return std::unexpected(encoder.error().message);

    FrameWriter writer(*encoder, frame_byte_count(encoding));
    // Every failure after the encoder starts goes through here, so the encoder is never left
    // running. The message returned is the one abort gives back.
    const auto abort_with = [&](std::string message) {
        writer.stop();  // before ffmpeg goes, so that no write is left running on it
        return std::unexpected(std::move(*encoder).abort(std::move(message)).message);
    };
    // Empty until the first frame of the range is drawn, so that frame is always rendered.
    // Example: with frame 1 repeating frame 0, frame 0 is drawn into buffer 0, and frame 1 sends
    // buffer 0 again.
    std::optional<int> drawn;  // the buffer holding the last frame rendered
    for (std::uint32_t i = frames.first; i < frames.end; ++i) {
        if (auto stored = source.pending_error()) return abort_with(std::move(*stored));
        if (auto failed = writer.failure()) return abort_with(std::move(failed->message));
        const Color background = source.background(i);
        // The short-circuit means repeats_previous_frame is not asked for the first frame. When it
        // is asked and says no, draw_items runs after it, which the interface allows.
        if (!drawn || !source.repeats_previous_frame(i)) {
            Result<int> buffer = writer.free_buffer();
            if (!buffer) return abort_with(std::move(buffer.error().message));
            const DrawList items = source.draw_items(i);
            if (auto drawn_now = draw_frame(source, **renderer, background, items, writer.buffer(*buffer)); !drawn_now) {
                return abort_with(std::move(drawn_now.error()));
            }
            drawn = *buffer;
        }
        // Checked again because the callbacks run by repeats_previous_frame or draw_items may have
        // stored an error; such a frame is not sent.
        if (auto stored = source.pending_error()) return abort_with(std::move(*stored));
        writer.send(*drawn);
    }
    // A write failure found while draining the queue aborts the encoder instead of finishing it.
    if (Status written = writer.finish(); !written) return abort_with(std::move(written.error().message));
    // The encoder is finished only after finish has joined the writer thread, which uses it.
    if (Status finished = std::move(*encoder).finish(); !finished) {
        return std::unexpected(std::move(finished.error().message));
    }
    return {};
}

}  // namespace

std::expected<void, std::string> run_frame_loop(FrameSource& source, const std::string& path,
                                                const RendererFactory& make_renderer) {
    const FrameConfig config = source.frame_config();
    // The whole video is the range [0, frame_count).
    return encode_frames(source, config, path, make_renderer, {0, config.frame_count});
}

std::expected<void, std::string> run_frame_loop(FrameSource& source, const std::string& path,
                                                const RendererFactory& make_renderer, FrameRange frames) {
    return encode_frames(source, source.frame_config(), path, make_renderer, frames);
}

}  // namespace korvel
