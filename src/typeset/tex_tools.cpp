#include "typeset/tex_tools.hpp"

#include <cstdlib>
#include <system_error>

namespace korvel {
namespace {

std::optional<std::filesystem::path> tool_in(const std::filesystem::path& directory, std::string_view name) {
    std::error_code ignored;
    std::filesystem::path candidate = directory / name;
    if (std::filesystem::is_regular_file(candidate, ignored)) return candidate;
    return std::nullopt;
}

// Entries of a directory in listing order; unreadable or missing directories have none.
template <class Visit>
std::optional<std::filesystem::path> first_in_listing(const std::filesystem::path& directory, Visit visit) {
    std::error_code error;
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        if (auto found = visit(it->path())) return found;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> find_tool(std::string_view name) {
    if (const char* path = std::getenv("PATH")) {
        std::string_view entries(path);
        for (;;) {
            const std::size_t colon = entries.find(':');
            if (auto found = tool_in(std::filesystem::path(entries.substr(0, colon)), name)) return found;
            if (colon == std::string_view::npos) break;
            entries.remove_prefix(colon + 1);
        }
    }
    if (const char* bin = std::getenv("KORVEL_TEX_BIN"); bin != nullptr && *bin != '\0') {
        if (auto found = tool_in(bin, name)) return found;
    }
    return first_in_listing("/usr/local/texlive", [&](const std::filesystem::path& year) {
        return first_in_listing(year / "bin", [&](const std::filesystem::path& arch) { return tool_in(arch, name); });
    });
}

std::optional<std::string> tool_search_path(const std::filesystem::path& latex, const std::filesystem::path& dvisvgm) {
    const std::string latex_dir = latex.parent_path().string();
    const std::string dvisvgm_dir = dvisvgm.parent_path().string();
    if (latex_dir.find(':') != std::string::npos || dvisvgm_dir.find(':') != std::string::npos) return std::nullopt;
    std::string joined = latex_dir + ":" + dvisvgm_dir;
    if (const char* path = std::getenv("PATH")) joined += std::string(":") + path;
    return joined;
}

}  // namespace korvel
