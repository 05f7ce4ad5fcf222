#pragma once
// Files a user asked for, as the video layer reports them.
#include <cstdint>
#include <span>
#include <string>

#include "engine/error.hpp"

namespace korvel {

// The error of a file a user asked for: `path` in double quotes, so that odd names (a NUL byte,
// trailing blanks) show as they are, then the reason.
Error output_file_error(const std::string& path, std::string reason);

// Writes `bytes` through a staged file renamed into place, so `path` is either the whole file
// or untouched; on failure the staged file is gone.
Status write_output_file(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace korvel
