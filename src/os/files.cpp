/*
 * Whole-file reads and writes of working files through raw descriptors, plus TempDir, a move-only
 * owner of a directory made by mkdtemp. Reads collect 64 KiB chunks until end of file; writes go
 * through write_all and also report the errors close() returns. The destructor deletes the whole
 * tree, and a moved-from TempDir deletes nothing.
 */
#include "os/files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>
#include <utility>
#include <vector>

#include "os/staged_file.hpp"
#include "os/unique_fd.hpp"

namespace korvel {

OsResult<std::string> read_file(const std::filesystem::path& path) {
    const UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file) return last_os_error();
    std::string bytes;
    char buffer[65536];
    for (;;) {
        // Interrupted reads are retried; a zero-byte read is end of file, so an empty file gives
        // an empty string.
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return last_os_error();
        if (got == 0) return bytes;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

OsStatus write_file(const std::filesystem::path& path, std::string_view bytes) {
    // O_TRUNC drops the earlier content as soon as the open succeeds; mode 0666 is narrowed by the
    // umask.
    UniqueFd file(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_TRUNC, 0666));
    if (!file) return last_os_error();
    if (OsStatus written = write_all(file.get(), {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
        !written) {
        return written;
    }
    // close() reports the last write errors.
    if (::close(file.release()) != 0) return last_os_error();
    return {};
}

OsResult<TempDir> TempDir::create(const std::filesystem::path& parent, std::string_view prefix) {
    std::error_code ignored;
    // Errors are ignored here: if the parent could not be made, mkdtemp fails and reports the
    // reason.
    std::filesystem::create_directories(parent, ignored);
    std::filesystem::path absolute_parent = std::filesystem::absolute(parent, ignored);
    // When absolute() fails it yields an empty path, so the parent is used as given.
    if (absolute_parent.empty()) absolute_parent = parent;
    std::string pattern = (absolute_parent / prefix).string() + "XXXXXX";
    // mkdtemp replaces the XXXXXX in place, so it needs a writable, NUL-terminated copy of the
    // pattern.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) return last_os_error();
    return TempDir(std::filesystem::path(name.data()));
}

// The moved-from object is left with an empty path, which its destructor treats as nothing to
// remove.
TempDir::TempDir(TempDir&& other) noexcept : path_(std::exchange(other.path_, {})) {}

TempDir::~TempDir() {
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace korvel
