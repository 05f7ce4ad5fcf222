#pragma once
// The checks a scene runs on its frame size and rate, at construction and again before
// play, wait and render (property setters store values unchecked).
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/error.hpp"

namespace korvel {

Status check_scene_size(std::uint32_t width, std::uint32_t height, std::uint32_t fps);

// True for "pixel", false for none or "world"; anything else is an error.
Result<bool> parse_coord_mode(std::optional<std::string_view> mode);

}  // namespace korvel
