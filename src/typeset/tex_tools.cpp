/*
 * Finds latex and dvisvgm, and builds the environment their runs get. find_tool looks in the
 * search path's directories, then KORVEL_TEX_BIN, then each TeX Live installation.
 * tool_environment puts the tools' own directories first on PATH and pins TeX's file access
 * settings, leaving out inherited variables that name them. run_environment then adds TEXMFOUTPUT
 * for each working directory.
 */
#include "typeset/tex_tools.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <system_error>

#include "os/child_process.hpp"
#include "os/environment.hpp"
#include "os/program_search.hpp"

namespace korvel {
namespace {

std::optional<std::filesystem::path> tool_in(const std::filesystem::path& directory, std::string_view name) {
    std::error_code ignored;
    std::filesystem::path candidate = directory / name;
    // Only regular files are accepted, following symbolic links; whether the file is executable is
    // not checked.
    if (std::filesystem::is_regular_file(candidate, ignored)) return candidate;
    return std::nullopt;
}

// Entries of a directory in listing order; unreadable or missing directories have none.
template <class Visit>
std::optional<std::filesystem::path> first_in_listing(const std::filesystem::path& directory, Visit visit) {
    std::error_code error;
    // Passing an error_code keeps the iteration from throwing; a failure to open or advance just
    // ends it.
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        // The first directory whose visit finds something wins, so nested use takes the first year
        // and then the first architecture in listing order.
        if (auto found = visit(it->path())) return found;
    }
    return std::nullopt;
}

// TeX's file access settings for the tools; paranoid means: nothing outside the working
// directory and TEXMFOUTPUT, no parent directories, no dot files.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kClosedAccess{{
    {"openin_any", "p"},
    {"openout_any", "p"},
    {"shell_escape", "f"},
}};
constexpr std::string_view kOutputDirectory = "TEXMFOUTPUT";

// The setting itself, or a form that TeX reads in its place for one program ("NAME_latex",
// "NAME.latex").
bool names_setting(std::string_view name, std::string_view setting) {
    // With setting "openin_any", the names "openin_any", "openin_any_latex" and "openin_any.latex"
    // match, but "openin_anyway" does not.
    return name.starts_with(setting) &&
           (name.size() == setting.size() || name[setting.size()] == '_' || name[setting.size()] == '.');
}

bool names_access_setting(std::string_view name) {
    // TEXMFOUTPUT is matched too, so an inherited value cannot sit beside the one run_environment
    // appends.
    return names_setting(name, kOutputDirectory) ||
           std::ranges::any_of(kClosedAccess, [&](const auto& setting) { return names_setting(name, setting.first); });
}

}  // namespace

std::optional<std::filesystem::path> find_tool(std::string_view name) {
    for (const std::filesystem::path& directory : search_path_directories()) {
        if (auto found = tool_in(directory, name)) return found;
    }
    if (const std::optional<std::string> bin = korvel_setting("KORVEL_TEX_BIN")) {
        if (auto found = tool_in(*bin, name)) return found;
    }
    return first_in_listing("/usr/local/texlive", [&](const std::filesystem::path& year) {
        return first_in_listing(year / "bin", [&](const std::filesystem::path& arch) { return tool_in(arch, name); });
    });
}

std::optional<std::string> tool_search_path(const std::filesystem::path& latex, const std::filesystem::path& dvisvgm) {
    const std::string latex_dir = latex.parent_path().string();
    const std::string dvisvgm_dir = dvisvgm.parent_path().string();
    // A colon inside a directory would split it into two entries of PATH.
    if (latex_dir.find(':') != std::string::npos || dvisvgm_dir.find(':') != std::string::npos) return std::nullopt;
    std::string joined = latex_dir + ":" + dvisvgm_dir;
    // With PATH unset, only the two tool directories are searched.
    if (const char* path = std::getenv("PATH")) joined += std::string(":") + path;
    return joined;
}

std::vector<std::string> tool_environment(const std::filesystem::path& latex, const std::filesystem::path& dvisvgm) {
    std::vector<std::pair<std::string, std::string>> set;
    if (auto search_path = tool_search_path(latex, dvisvgm)) set.emplace_back("PATH", std::move(*search_path));
    for (const auto& [name, value] : kClosedAccess) set.emplace_back(name, value);
    // names_access_setting picks out the inherited names to leave out.
    return changed_environment(set, names_access_setting);
}

std::vector<std::string> run_environment(std::vector<std::string> environment, const std::filesystem::path& work) {
    // The working directory's path is appended after all the other entries.
    environment.push_back(std::string(kOutputDirectory) + "=" + work.string());
    return environment;
}

}  // namespace korvel
