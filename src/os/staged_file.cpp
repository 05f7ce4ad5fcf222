/*
 * Writes a user's file atomically. StagedFile::create checks the target, follows a link to its
 * file, clears staged files whose writers have died and opens a new hidden file beside the target;
 * write appends and commit syncs, closes and renames it over the target. staged_name and
 * staged_owner encode and recover the writer's pid, which is how remove_stale_staged_files tells
 * orphans apart. The destructor unlinks any uncommitted file, so an early return or failed commit
 * leaves nothing behind.
 */
#include "os/staged_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <random>
#include <system_error>

#include "os/stale_entries.hpp"

namespace korvel {
namespace {

// Random names are tried this many times while each one already exists, then creation fails with
// EEXIST.
constexpr int kNameAttempts = 16;
constexpr std::string_view kSuffix = ".part";
constexpr std::size_t kRandomDigits = 8;

// The text after the last slash; a path ending in a slash gives an empty name, which both callers
// reject.
std::string_view file_name_of(const std::filesystem::path& path) {
    const std::string& text = path.native();
    const std::size_t slash = text.rfind('/');
    return std::string_view(text).substr(slash == std::string::npos ? 0 : slash + 1);
}

std::filesystem::path directory_of(const std::filesystem::path& target) {
    const std::filesystem::path parent = target.parent_path();
    // A bare file name has an empty parent, which means the working directory.
    return parent.empty() ? std::filesystem::path(".") : parent;
}

// Lowercase only, matching the %08x that staged_name writes.
bool is_hex_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

}  // namespace

std::string staged_name(std::string_view target_name, pid_t pid, std::uint32_t random) {
    char tail[48];
    // %08x zero-pads to exactly eight hex digits as staged_owner requires: target "report.txt",
    // pid 123, random 0xbeef gives ".report.txt.123.0000beef.part".
    std::snprintf(tail, sizeof tail, ".%d.%08x", static_cast<int>(pid), random);
    return "." + std::string(target_name) + tail + std::string(kSuffix);
}

std::optional<pid_t> staged_owner(std::string_view file_name, std::string_view target_name) {
    if (!file_name.starts_with('.') || !file_name.ends_with(kSuffix)) return std::nullopt;
    file_name.remove_prefix(1);
    file_name.remove_suffix(kSuffix.size());
    if (!file_name.starts_with(target_name) || file_name.size() <= target_name.size() ||
        file_name[target_name.size()] != '.') {
        return std::nullopt;
    }
    // What is left: "<pid>.<8 hex digits>".
    std::string_view rest = file_name.substr(target_name.size() + 1);
    // At least one pid digit, a dot and eight hex digits, so ten characters or more.
    if (rest.size() < kRandomDigits + 2 || rest[rest.size() - kRandomDigits - 1] != '.') return std::nullopt;
    const std::string_view random = rest.substr(rest.size() - kRandomDigits);
    if (!std::ranges::all_of(random, is_hex_digit)) return std::nullopt;
    const std::string_view pid_text = rest.substr(0, rest.size() - kRandomDigits - 1);
    int pid = 0;
    const auto [end, error] = std::from_chars(pid_text.data(), pid_text.data() + pid_text.size(), pid);
    // from_chars must consume the whole pid text (so "5.12", from target "a.5", is rejected), and
    // a leading zero or non-positive id is not a form staged_name prints.
    if (error != std::errc() || end != pid_text.data() + pid_text.size() || pid <= 0 || pid_text.starts_with('0')) {
        return std::nullopt;
    }
    return static_cast<pid_t>(pid);
}

void remove_stale_staged_files(const std::filesystem::path& target) {
    const std::string_view target_name = file_name_of(target);
    if (target_name.empty()) return;
    remove_stale_entries(directory_of(target), EntryType::File,
                         [target_name](std::string_view name) { return staged_owner(name, target_name); });
}

OsResult<StagedFile> StagedFile::create(const std::filesystem::path& target) {
    // A C string would cut such a path short and name another file.
    if (target.native().contains('\0') || file_name_of(target).empty()) {
        return std::unexpected(os_error_text(EINVAL));
    }
    std::error_code error;
    // status follows links; a missing target gives a not-found status, and creation goes on.
    const std::filesystem::file_status existing = std::filesystem::status(target, error);
    if (std::filesystem::is_directory(existing)) return std::unexpected(os_error_text(EISDIR));
    // A device (/dev/null, say) or a pipe would be replaced by a plain file.
    if (std::filesystem::exists(existing) && !std::filesystem::is_regular_file(existing)) {
        return std::unexpected("not a regular file");
    }
    // Through a link to a file, the file is replaced and the link stays.
    const std::filesystem::path absolute = std::filesystem::is_symlink(std::filesystem::symlink_status(target, error)) &&
                                                   std::filesystem::exists(existing)
                                               ? std::filesystem::canonical(target, error)
                                               : std::filesystem::absolute(target, error);
    if (error) return std::unexpected(os_error_text(error.value()));
    // Clearing happens in the directory the rename will use, which for a link is its file's
    // directory.
    remove_stale_staged_files(absolute);

    std::random_device entropy;
    const std::filesystem::path directory = directory_of(absolute);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::filesystem::path path = directory / staged_name(file_name_of(absolute), ::getpid(), entropy());
        // O_EXCL makes the open fail with EEXIST when the name exists, even as a link, so the
        // staged file is always newly made.
        UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
        if (fd) return StagedFile(std::move(fd), std::move(path), absolute);
        // Only a name clash is retried; other errors such as a missing or unwritable directory
        // return at once.
        if (errno != EEXIST) return last_os_error();
    }
    return std::unexpected(os_error_text(EEXIST));
}

StagedFile::StagedFile(UniqueFd fd, std::filesystem::path path, std::filesystem::path target)
    : fd_(std::move(fd)), path_(std::move(path)), target_(std::move(target)) {}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : fd_(std::move(other.fd_)),
      path_(std::move(other.path_)),
      target_(std::move(other.target_)),
      committed_(std::exchange(other.committed_, true)) {}

StagedFile::~StagedFile() {
    // This also removes the staged file after a failed commit.
    if (!committed_) ::unlink(path_.c_str());
}

OsStatus StagedFile::write(std::span<const std::uint8_t> bytes) { return write_all(fd_.get(), bytes); }

OsStatus StagedFile::commit() {
    // The content is synced before the rename, so the target name never points at unsynced data.
    if (::fsync(fd_.get()) != 0) return last_os_error();
    // close() reports write-back errors that the sync may have left to it.
    if (::close(fd_.release()) != 0) return last_os_error();
    // The directory is not synced: after a power cut the target may still be the earlier file,
    // but never part of either (the content was synced before the rename), and that sync would
    // cost a journal commit per file.
    if (::rename(path_.c_str(), target_.c_str()) != 0) return last_os_error();
    // Set only after the rename succeeds; after any earlier failure the destructor still removes
    // the staged file.
    committed_ = true;
    return {};
}

OsStatus write_all(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return last_os_error();
        // A zero-byte write makes no progress, so it fails with EIO instead of looping.
        if (n == 0) return std::unexpected(os_error_text(EIO));
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return {};
}

OsStatus replace_file(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
    OsResult<StagedFile> staged = StagedFile::create(target);
    // A failed write or commit returns with `staged` still uncommitted, and its destructor removes
    // the partial file.
    if (!staged) return std::unexpected(staged.error());
    if (OsStatus written = staged->write(bytes); !written) return written;
    return staged->commit();
}

}  // namespace korvel
