/*
 * Seeds one hasher with the frame size, renderer and version, then copies it for each frame and
 * lets the source add that frame's content, so every digest shares that prefix without hashing it
 * again.
 */
#include "video/frame_digests.hpp"

namespace korvel {

std::expected<std::vector<std::string>, std::string> frame_digests(FrameSource& source, FrameRange frames,
                                                                   const DigestContext& context) {
    const FrameConfig config = source.frame_config();
    DigestHasher common;
    common.add(std::uint64_t{config.width});
    common.add(std::uint64_t{config.height});
    common.add(context.renderer);
    common.add(context.version);
    // Earlier frames are stepped first so that stateful callbacks reach the same state they would
    // reach in a whole render.
    if (auto stored = step_to(source, frames.first)) return std::unexpected(std::move(*stored));
    std::vector<std::string> digests;
    digests.reserve(frames.end - frames.first);
    for (std::uint32_t i = frames.first; i < frames.end; ++i) {
        DigestHasher hash = common;
        source.hash_frame(i, hash);
        if (auto stored = source.pending_error()) return std::unexpected(std::move(*stored));
        digests.push_back(hash.hex());
    }
    return digests;
}

}  // namespace korvel
