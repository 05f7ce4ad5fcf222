#pragma once
// Finding a program on the executable search path the way posix_spawnp will when it runs it.
#include <filesystem>
#include <optional>
#include <string_view>

namespace korvel {

// The first D/name that is an executable regular file, for D over the entries of PATH in
// order (an empty entry is the working directory; without PATH, the system's default path).
std::optional<std::filesystem::path> find_on_search_path(std::string_view name);

}  // namespace korvel
