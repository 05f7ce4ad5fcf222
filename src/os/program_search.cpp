/*
 * Splits PATH, or the C library's default path when PATH is unset, into directories in order and
 * finds the first one holding an executable regular file of the given name.
 */
#include "os/program_search.hpp"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace korvel {
namespace {

// The search path the C library uses when PATH is unset.
std::string default_search_path() {
    // With a null buffer confstr returns the size needed including the terminating NUL, or 0 when
    // there is no value.
    const std::size_t size = ::confstr(_CS_PATH, nullptr, 0);
    if (size == 0) return "/bin:/usr/bin";
    std::string path(size, '\0');
    ::confstr(_CS_PATH, path.data(), size);
    // Drops the NUL confstr wrote: "/bin:/usr/bin" needs size 14 and leaves 13 characters.
    path.resize(size - 1);
    return path;
}

bool is_executable_file(const std::filesystem::path& candidate) {
    std::error_code ignored;
    // access() alone would accept a searchable directory, so the regular-file test comes first.
    return std::filesystem::is_regular_file(candidate, ignored) && ::access(candidate.c_str(), X_OK) == 0;
}

}  // namespace

std::vector<std::filesystem::path> search_path_directories() {
    const char* set = std::getenv("PATH");
    const std::string search_path = set ? std::string(set) : default_search_path();
    std::vector<std::filesystem::path> directories;
    std::string_view entries(search_path);
    for (;;) {
        const std::size_t colon = entries.find(':');
        const std::string_view entry = entries.substr(0, colon);
        // An empty entry, including a leading or trailing colon or a PATH that is set but empty,
        // means "."; "a::b" gives a, ., b.
        directories.emplace_back(entry.empty() ? "." : entry);
        if (colon == std::string_view::npos) return directories;
        entries.remove_prefix(colon + 1);
    }
}

std::optional<std::filesystem::path> find_on_search_path(std::string_view name) {
    for (const std::filesystem::path& directory : search_path_directories()) {
        std::filesystem::path candidate = directory / name;
        if (is_executable_file(candidate)) return candidate;
    }
    return std::nullopt;
}

}  // namespace korvel
