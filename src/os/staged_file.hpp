#pragma once
// The one way a file a user asked for is written: under a temporary name beside the target,
// then synced and renamed over it. Until the rename the target keeps its earlier content; a
// failure or a crash never leaves part of a file under the target's name.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "os/os_error.hpp"
#include "os/unique_fd.hpp"

namespace korvel {

// ".<target file name>.<pid>.<8 hex digits>.part": hidden, named after what it will become and
// after the process writing it, so that one left by a killed process can be recognised.
std::string staged_name(std::string_view target_name, pid_t pid, std::uint32_t random);

// The process id in a staged name written for `target_name`; none for any other name.
std::optional<pid_t> staged_owner(std::string_view file_name, std::string_view target_name);

// Removes the staged files of `target` whose writers are no longer running (our own user's
// regular files with exactly the staged naming; nothing else is touched).
void remove_stale_staged_files(const std::filesystem::path& target);

class StagedFile {
public:
    // Creates a new, empty staged file (absolute path, readable and writable) beside `target`
    // (beside the file it links to, for a link), first clearing stale ones. Fails with the
    // operating system's text, also when `target` is a directory (the rename could never replace
    // it) or contains a NUL byte, and with "not a regular file" for a device, pipe or socket.
    static OsResult<StagedFile> create(const std::filesystem::path& target);

    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&&) = delete;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    // Removes the staged file unless it was committed.
    ~StagedFile();

    const std::filesystem::path& path() const { return path_; }
    int fd() const { return fd_.get(); }

    // Appends all of `bytes`, retrying interrupted and partial writes.
    OsStatus write(std::span<const std::uint8_t> bytes);
    // Syncs the content and renames the file over the target. On failure the staged file is
    // removed when the object goes and the target is untouched.
    OsStatus commit();

private:
    StagedFile(UniqueFd fd, std::filesystem::path path, std::filesystem::path target);

    UniqueFd fd_;
    std::filesystem::path path_;
    std::filesystem::path target_;
    bool committed_ = false;
};

// Writes all of `bytes` to the blocking `fd`, retrying interrupted and partial writes.
OsStatus write_all(int fd, std::span<const std::uint8_t> bytes);

// The whole of `bytes` as the target's new content, through a staged file.
OsStatus replace_file(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

}  // namespace korvel
