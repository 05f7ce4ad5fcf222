#pragma once
// Reading SVG text (a TeX run's output, or a file named by the user).
#include <expected>
#include <filesystem>
#include <string>

namespace korvel::typeset {

// The file's bytes, failing with the operating system's text, or unless they are valid UTF-8.
std::expected<std::string, std::string> read_utf8_file(const std::filesystem::path& path);

}  // namespace korvel::typeset
