#include "video/png_file.hpp"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

#include "engine/messages.hpp"
#include "os/os_error.hpp"
#include "os/unique_fd.hpp"

namespace korvel {
namespace {

constexpr int kNameAttempts = 16;

// The path in quotes, so that odd names (a NUL byte, trailing blanks) show as they are.
Error file_error(const std::string& path, int error_number) {
    return Error{ErrorKind::OS, korvel::quoted(path) + ": " + os_error_text(error_number)};
}

// A new file named after the target with a random suffix, in the same directory so the
// rename cannot cross file systems.
UniqueFd create_temporary_beside(const std::string& path, std::string& temporary) {
    std::random_device entropy;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".%08x.tmp", entropy());
        temporary = path + suffix;
        UniqueFd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (fd.get() >= 0 || errno != EEXIST) return fd;
    }
    return UniqueFd();
}

bool write_all(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// 0 on success, else the error number of the step that failed.
int write_then_rename(UniqueFd fd, const std::string& temporary, const std::string& path,
                      std::span<const std::uint8_t> bytes) {
    if (!write_all(fd.get(), bytes)) return errno;
    if (::close(fd.release()) != 0) return errno;
    if (::rename(temporary.c_str(), path.c_str()) != 0) return errno;
    return 0;
}

}  // namespace

Result<std::vector<std::uint8_t>> encode_png(std::uint32_t width, std::uint32_t height,
                                             std::span<const std::uint8_t> rgba) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    std::vector<std::uint8_t> bytes;
    // The first call measures, the second writes.
    if (png_image_write_get_memory_size(image, size, 0, rgba.data(), 0, nullptr)) {
        bytes.resize(size);
        if (png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr)) {
            bytes.resize(size);
            return bytes;
        }
    }
    Error error{ErrorKind::OS, std::string("PNG encoding failed: ") + image.message};
    png_image_free(&image);
    return std::unexpected(std::move(error));
}

Status replace_file(const std::string& path, std::span<const std::uint8_t> bytes) {
    // A C string would cut such a path short and name another file.
    if (path.contains('\0')) return std::unexpected(file_error(path, EINVAL));
    std::string temporary;
    UniqueFd fd = create_temporary_beside(path, temporary);
    if (!fd) return std::unexpected(file_error(path, errno));
    const int failure = write_then_rename(std::move(fd), temporary, path, bytes);
    if (failure == 0) return {};
    ::unlink(temporary.c_str());
    return std::unexpected(file_error(path, failure));
}

}  // namespace korvel
