/*
 * Validates a scene's frame size and rate, and turns the coord_mode text into a flag; each failure
 * comes back as a value error.
 */
#include "engine/scene_config.hpp"

#include <string>

#include "engine/messages.hpp"

namespace korvel {

Status check_scene_size(std::uint32_t width, std::uint32_t height, std::uint32_t fps) {
    if (width == 0) return value_error("Scene.width must be > 0");
    if (height == 0) return value_error("Scene.height must be > 0");
    if (fps == 0) return value_error("Scene.fps must be > 0");
    return {};
}

Result<bool> parse_coord_mode(std::optional<std::string_view> mode) {
    // Matching is exact, so "World" or "PIXEL" falls through to the error.
    if (!mode || *mode == "world") return false;
    if (*mode == "pixel") return true;
    return value_error("unknown coord_mode: " + quoted(*mode) + " (expected 'world' or 'pixel')");
}

}  // namespace korvel
