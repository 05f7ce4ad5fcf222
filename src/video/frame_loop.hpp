#pragma once
// The frame loop of a render call: one renderer and one ffmpeg child, every frame in order.
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <string>

#include "render/renderer.hpp"
#include "video/frame_source.hpp"
#include "video/frame_steps.hpp"

namespace korvel {

using RendererFactory =
    std::function<std::expected<std::unique_ptr<Renderer>, RenderError>(std::uint32_t width, std::uint32_t height)>;

// Renders and encodes every frame of `source` into `path`: a frame that repeats the one before
// it is sent again without rendering, and ffmpeg takes each frame while the next is drawn. The
// renderer is created before ffmpeg starts, so a renderer failure touches no file; the video
// replaces `path` only when it is whole, so on any failure an earlier file at `path` stays.
// A failure carries its display text.
std::expected<void, std::string> run_frame_loop(FrameSource& source, const std::string& path,
                                                const RendererFactory& make_renderer);

// The same for the frames [first, end) of the source (first < end <= its frame count), as a
// video of their own: the frames before `first` are stepped through without drawing (see
// step_to) before ffmpeg starts, so frame k of the range has exactly the pixels of frame k of
// the whole video.
std::expected<void, std::string> run_frame_loop(FrameSource& source, const std::string& path,
                                                const RendererFactory& make_renderer, FrameRange frames);

// Creates the renderer for the source's frames and tells the source, once, the form in which
// that renderer takes fills, so that its draw lists are built in it.
std::expected<std::unique_ptr<Renderer>, RenderError> make_frame_renderer(FrameSource& source,
                                                                          const FrameConfig& config,
                                                                          const RendererFactory& make_renderer);

// Draws `items` into `out` (width * height * 4 bytes), asking the source's interrupt check while
// they are drawn. A failure carries its display text, the source's stored error when that
// stopped the frame.
std::expected<void, std::string> draw_frame(FrameSource& source, Renderer& renderer, const Color& background,
                                            const DrawList& items, std::span<std::uint8_t> out);

// Creates renderers of one backend.
RendererFactory renderer_factory(RendererChoice choice);

}  // namespace korvel
