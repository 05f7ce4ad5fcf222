#pragma once
// Clearing what killed processes left behind: entries whose names say which process made them.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace korvel {

enum class EntryType { File, Directory };

// The process id a name of ours carries; none for any other name.
using EntryOwner = std::function<std::optional<pid_t>(std::string_view name)>;

// Removes the entries of `directory` whose owner is no longer running: only our own user's
// entries of the given type (a link is never followed), a directory with everything in it.
void remove_stale_entries(const std::filesystem::path& directory, EntryType type, const EntryOwner& owner);

}  // namespace korvel
