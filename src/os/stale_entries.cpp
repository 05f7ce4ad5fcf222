/*
 * Sweeps a directory for entries whose owner callback yields the id of a process that no longer
 * runs, and removes those owned by our effective user and of the requested type. Entries the
 * callback does not recognise are never examined further.
 */
#include "os/stale_entries.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

#include "os/child_process.hpp"

namespace korvel {

void remove_stale_entries(const std::filesystem::path& directory, EntryType type, const EntryOwner& owner) {
    std::error_code error;
    // An unreadable directory or a failed step ends the sweep quietly.
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        const std::optional<pid_t> pid = owner(it->path().filename().native());
        if (!pid || process_running(*pid)) continue;
        struct stat info{};
        // lstat judges a link itself rather than what it points to, so a link is neither a regular
        // file nor a directory and is kept.
        if (::lstat(it->path().c_str(), &info) != 0 || info.st_uid != ::geteuid()) continue;
        if (!(type == EntryType::File ? S_ISREG(info.st_mode) : S_ISDIR(info.st_mode))) continue;
        std::error_code ignored;
        std::filesystem::remove_all(it->path(), ignored);
    }
}

}  // namespace korvel
