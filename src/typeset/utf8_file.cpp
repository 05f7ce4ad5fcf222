/*
 * Reads a file and rejects content that is not valid UTF-8, while read failures pass on with their
 * own text.
 */
#include "typeset/utf8_file.hpp"

#include "engine/utf8.hpp"
#include "os/files.hpp"

namespace korvel::typeset {

std::expected<std::string, std::string> read_utf8_file(const std::filesystem::path& path) {
    auto bytes = read_file(path);
    if (bytes && !is_valid_utf8(*bytes)) return std::unexpected("stream did not contain valid UTF-8");
    return bytes;
}

}  // namespace korvel::typeset
