#pragma once
// The executable search path, read the way ChildProcess::spawn reads it to run a program given
// by name.
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace korvel {

// The entries of PATH in order (an empty entry is the working directory, "."); without PATH,
// the system's default path.
std::vector<std::filesystem::path> search_path_directories();

// The first D/name that is an executable regular file, for D over search_path_directories():
// the file that spawning `name` runs.
std::optional<std::filesystem::path> find_on_search_path(std::string_view name);

}  // namespace korvel
