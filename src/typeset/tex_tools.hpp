#pragma once
// Locating the TeX tools and the search path their runs get.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace korvel {

// The first D/name that is a regular file, for D over: the entries of PATH in order, the
// directory in KORVEL_TEX_BIN, then every /usr/local/texlive/Y/bin/A in listing order.
std::optional<std::filesystem::path> find_tool(std::string_view name);

// The tools' directories followed by the entries of PATH, joined with ":"; none (inherit PATH)
// when a directory itself contains ":".
std::optional<std::string> tool_search_path(const std::filesystem::path& latex, const std::filesystem::path& dvisvgm);

}  // namespace korvel
