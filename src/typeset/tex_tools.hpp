#pragma once
// Locating the TeX tools and the search path their runs get.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

// The first D/name that is a regular file, for D over: the search path's directories in order, the
// directory in KORVEL_TEX_BIN, then every /usr/local/texlive/Y/bin/A in listing order.
std::optional<std::filesystem::path> find_tool(std::string_view name);

// The tools' directories followed by the entries of PATH, joined with ":"; none (inherit PATH)
// when a directory itself contains ":".
std::optional<std::string> tool_search_path(const std::filesystem::path& latex, const std::filesystem::path& dvisvgm);

// The environment of both tools' runs: ours with the search path above, and file access closed
// by TeX's own settings: no reading or writing outside the working directory (or TEXMFOUTPUT,
// which `run_environment` adds), no dot files, no shell commands. Variables that could reopen
// access for one program (openin_any_latex, say) are left out.
std::vector<std::string> tool_environment(const std::filesystem::path& latex, const std::filesystem::path& dvisvgm);

// `environment` with TEXMFOUTPUT naming the working directory, which the tools may then read
// and write by its full path.
std::vector<std::string> run_environment(std::vector<std::string> environment, const std::filesystem::path& work);

}  // namespace korvel
