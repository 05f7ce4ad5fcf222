/*
 * Renders one chosen frame of a source to a PNG file. It reuses the frame loop's renderer setup,
 * stepping and drawing, then encodes the RGBA buffer and writes it out through the output file
 * helper.
 */
#include "video/still_frame.hpp"

#include <vector>

#include "video/output_file.hpp"
#include "video/png_file.hpp"

namespace korvel {

std::expected<void, std::string> write_still_frame(FrameSource& source, const RendererFactory& make_renderer,
                                                   std::uint32_t frame, const std::string& path) {
    const FrameConfig config = source.frame_config();
    auto renderer = make_frame_renderer(source, config, make_renderer);
    if (!renderer) return std::unexpected(display_text(renderer.error()));
    if (auto stored = step_to(source, frame)) return std::unexpected(std::move(*stored));
    // Four bytes per pixel; the width is widened to size_t before multiplying, so 640 x 480 gives
    // 1,228,800 bytes without 32-bit overflow.
    std::vector<std::uint8_t> pixels(std::size_t{config.width} * config.height * 4);
    const DrawList items = source.draw_items(frame);
    // Fetching the draw items may leave an error stored in the source, so it is checked after
    // draw_items and before drawing.
    if (auto stored = source.pending_error()) return std::unexpected(std::move(*stored));
    if (auto drawn = draw_frame(source, **renderer, source.background(frame), items, pixels); !drawn) return drawn;
    auto encoded = encode_png(config.width, config.height, pixels);
    if (!encoded) return std::unexpected(std::move(encoded.error().message));
    if (Status written = write_output_file(path, *encoded); !written) return std::unexpected(std::move(written.error().message));
    return {};
}

}  // namespace korvel
