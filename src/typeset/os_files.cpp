/*
 * Wraps POSIX file calls for reading and writing whole files, a wall-clock nanosecond stamp, and a
 * temporary directory that removes itself. FileHandle closes descriptors on early returns, while
 * write_file closes explicitly so it can check the result of close. Failures come back as the
 * error string of last_os_error, called right after the failing call.
 */
#include "typeset/os_files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/utf8.hpp"
#include "os/os_error.hpp"
#include "os/staged_file.hpp"

namespace korvel::typeset {
namespace {

// Closes the descriptor on every exit path; close() reports the last write errors.
struct FileHandle {
    int fd;
    ~FileHandle() {
        if (fd >= 0) ::close(fd);
    }
    // Sets fd to -1 before closing, so the destructor does not close the same descriptor a second
    // time.
    int release_close() { return ::close(std::exchange(fd, -1)); }
};

}  // namespace

std::expected<std::string, std::string> read_file(const std::filesystem::path& path) {
    FileHandle file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) return last_os_error();
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
        // A read interrupted by a signal is retried. Any other failure ends the read with an
        // error.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return last_os_error();
        if (got == 0) return bytes;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

std::expected<std::string, std::string> read_utf8_file(const std::filesystem::path& path) {
    auto bytes = read_file(path);
    // Read errors pass through unchanged. Only the bytes of a successful read are checked for
    // UTF-8.
    if (bytes && !is_valid_utf8(*bytes)) return std::unexpected("stream did not contain valid UTF-8");
    return bytes;
}

std::expected<void, std::string> write_file(const std::filesystem::path& path, std::string_view bytes) {
    // O_TRUNC discards any earlier contents. Mode 0666 is narrowed by the process umask.
    FileHandle file{::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_TRUNC, 0666)};
    if (file.fd < 0) return last_os_error();
    if (auto written = write_all(file.fd, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}); !written) {
        return written;
    }
    // Closing here rather than in the destructor lets a close error fail the write.
    if (file.release_close() != 0) return last_os_error();
    return {};
}

unsigned long long unix_nanos() {
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch).count();
    // Times before the epoch give 0 instead of wrapping to a huge unsigned value.
    return nanos > 0 ? static_cast<unsigned long long>(nanos) : 0;
}

std::expected<TempDir, std::string> TempDir::create(const std::filesystem::path& parent, std::string_view prefix) {
    std::error_code ignored;
    // Errors here are ignored. If the parent still does not exist, mkdtemp fails and its error is
    // returned.
    std::filesystem::create_directories(parent, ignored);
    std::filesystem::path absolute_parent = std::filesystem::absolute(parent, ignored);
    // absolute() gives an empty path on error, so in that case the parent is used as given.
    if (absolute_parent.empty()) absolute_parent = parent;
    std::string pattern = (absolute_parent / prefix).string() + "XXXXXX";
    // mkdtemp rewrites the six X's in place, so the pattern needs a writable, NUL-terminated
    // buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) return last_os_error();
    return TempDir(std::filesystem::path(name.data()));
}

// The source is left with an empty path, so only the new owner removes the directory.
TempDir::TempDir(TempDir&& other) noexcept : path_(std::exchange(other.path_, {})) {}

TempDir::~TempDir() {
    if (path_.empty()) return;
    std::error_code ignored;
    // Removal errors are ignored, since the destructor has no way to report them.
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace korvel::typeset
