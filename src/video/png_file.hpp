#pragma once
// One frame as an 8-bit RGBA PNG file.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/error.hpp"

namespace korvel {

// The PNG encoding of width x height RGBA pixels (rows from the top, no gaps), exactly as given.
Result<std::vector<std::uint8_t>> encode_png(std::uint32_t width, std::uint32_t height,
                                             std::span<const std::uint8_t> rgba);

}  // namespace korvel
