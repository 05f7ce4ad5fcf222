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

// Writes `bytes` to a new file beside `path` and renames it into place, so `path` is either
// the whole file or untouched; on failure the temporary file is gone. The error names `path`
// (in double quotes) and the operating system's reason.
Status replace_file(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace korvel
