#include "video/png_file.hpp"

#include <png.h>

namespace korvel {

Result<std::vector<std::uint8_t>> encode_png(std::uint32_t width, std::uint32_t height,
                                             std::span<const std::uint8_t> rgba) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    // Speed over size, and one pass into a buffer of the largest possible size instead of one
    // pass to measure and another to write: compression is most of the cost of a frame.
    image.flags = PNG_IMAGE_FLAG_FAST;
    std::vector<std::uint8_t> bytes(PNG_IMAGE_PNG_SIZE_MAX(image));
    png_alloc_size_t size = bytes.size();
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr)) {
        bytes.resize(size);
        return bytes;
    }
    Error error{ErrorKind::OS, std::string("PNG encoding failed: ") + image.message};
    png_image_free(&image);
    return std::unexpected(std::move(error));
}

}  // namespace korvel
