/*
 * Checks the PNG encoder and the file writer that stores its output. The test reads the header of
 * encode_png's bytes, then decodes them with libpng's simplified API in decode_png, so the pixels
 * must survive a round trip exactly. write_output_file must replace an existing file whole. When
 * it fails, it must return an OS error that names the path and the cause, and it must leave no
 * file behind.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <vector>

#include "engine/messages.hpp"
#include "test_support.hpp"
#include "video/output_file.hpp"
#include "video/png_file.hpp"

namespace korvel {
namespace {

namespace fs = std::filesystem;

// Zero width, zero height and an empty pixel vector mark a stream libpng could not read, so a
// failed decode shows up as a mismatch in the test rather than a crash.
struct Decoded {
    std::uint32_t width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

Decoded decode_png(const std::vector<std::uint8_t>& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Decoded decoded;
    // The format is set only after begin_read has filled in the header. It asks libpng to convert
    // whatever was stored to 8-bit RGBA, so the result compares directly with the input.
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return decoded;
    image.format = PNG_FORMAT_RGBA;
    decoded.width = image.width;
    decoded.height = image.height;
    // PNG_IMAGE_SIZE uses the format set just above: 4 bytes per pixel times width times height.
    decoded.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 lets libpng use packed rows. On failure the buffer is cleared so a
    // half-filled one can never match.
    if (!png_image_finish_read(&image, nullptr, decoded.rgba.data(), 0, nullptr)) decoded.rgba.clear();
    return decoded;
}

std::vector<std::string> directory_entries(const fs::path& dir) {
    std::vector<std::string> names;
    // Order is whatever directory_iterator yields; callers compare against single-entry lists,
    // where order does not matter.
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    return names;
}

TEST(PngFile, EncodesEveryByteExactlyAsGiven) {
    const std::uint32_t width = 5, height = 3;
    std::vector<std::uint8_t> rgba(width * height * 4);
    // Because 37 is odd, i*37+11 modulo 256 gives a different byte for each of the first 256
    // indices, so all 60 bytes here differ and a swapped or shifted channel is caught. For
    // example, i=0 gives 11 and i=7 gives 270, stored as 14.
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 37 + 11);
    const auto encoded = encode_png(width, height, rgba);
    ASSERT_TRUE(encoded) << encoded.error().message;
    const std::vector<std::uint8_t> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_TRUE(std::equal(signature.begin(), signature.end(), encoded->begin()));
    // In a PNG, the 8 signature bytes, the IHDR length and type (8 bytes) and its width and height
    // (8 bytes) come first, so bit depth sits at offset 24 and colour type at 25.
    const std::uint8_t bit_depth = (*encoded)[24], colour_type = (*encoded)[25];
    EXPECT_EQ(bit_depth, 8);
    EXPECT_EQ(colour_type, 6) << "RGB with alpha";
    const Decoded decoded = decode_png(*encoded);
    EXPECT_EQ(decoded.width, width);
    EXPECT_EQ(decoded.height, height);
    EXPECT_EQ(decoded.rgba, rgba);
}

TEST(PngFile, ReplacesTheTargetWhole) {
    test::TempDir dir;
    const std::string path = dir.file("frame.png");
    // The old content is longer than the four new bytes, so a write that did not truncate would
    // leave trailing text.
    test::write_file(path, "older content");
    const std::vector<std::uint8_t> bytes{1, 2, 3, 4};
    ASSERT_TRUE(write_output_file(path, bytes));
    EXPECT_EQ(test::read_file(path), std::string("\x01\x02\x03\x04"));
    // A single entry shows that no staged or temporary file was left beside the target.
    EXPECT_EQ(directory_entries(dir.path()), std::vector<std::string>{"frame.png"});
}

TEST(PngFile, FailuresNameTheCauseAndLeaveNoFile) {
    test::TempDir dir;
    fs::create_directory(dir.path() / "a directory");
    struct Case {
        std::string path;
        std::string reason;
    };
    // There is one case each for a missing parent directory, a path that is a directory, and a
    // name holding a NUL byte. The explicit length 13 keeps the embedded NUL inside the
    // std::string, and that name must fail with EINVAL.
    const std::vector<Case> cases{
        {dir.file("missing/frame.png"), os_error_text(ENOENT)},
        {dir.file("a directory"), os_error_text(EISDIR)},
        {dir.file(std::string("cut\0short.png", 13)), os_error_text(EINVAL)},
    };
    for (const Case& c : cases) {
        const Status written = write_output_file(c.path, std::vector<std::uint8_t>{1, 2, 3});
        ASSERT_FALSE(written) << c.path;
        // The message is the quoted path, a colon and space, then the OS text for the expected
        // errno.
        EXPECT_EQ(written.error().message, korvel::quoted(c.path) + ": " + c.reason);
        EXPECT_EQ(written.error().kind, ErrorKind::OS);
    }
    // After all three failures the directory holds only the subdirectory made at the start, and
    // that subdirectory is still empty, so no failed write left a partial or staged file.
    EXPECT_EQ(directory_entries(dir.path()), std::vector<std::string>{"a directory"});
    EXPECT_TRUE(fs::is_empty(dir.path() / "a directory"));
}

}  // namespace
}  // namespace korvel
