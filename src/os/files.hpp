#pragma once
// Working files: whole-file reads and writes and private temporary directories, with the
// operating system's error text on failure. Files a user asked for go through staged_file.
#include <filesystem>
#include <string>
#include <string_view>

#include "os/os_error.hpp"

namespace korvel {

OsResult<std::string> read_file(const std::filesystem::path& path);

// Writes the whole text, replacing what the file held (a working file, not one a user asked for).
OsStatus write_file(const std::filesystem::path& path, std::string_view bytes);

// A directory made with an unpredictable name and mode 0700; it and everything in it are
// removed (errors ignored) when the owner goes away.
class TempDir {
public:
    // Creates `parent` with its missing parents, then "<parent>/<prefix>XXXXXX" with mkdtemp.
    static OsResult<TempDir> create(const std::filesystem::path& parent, std::string_view prefix);

    TempDir(TempDir&& other) noexcept;
    TempDir& operator=(TempDir&&) = delete;
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();

    // Absolute, so that it stays valid for a child started in another working directory.
    const std::filesystem::path& path() const { return path_; }

private:
    explicit TempDir(std::filesystem::path path) : path_(std::move(path)) {}
    std::filesystem::path path_;
};

}  // namespace korvel
