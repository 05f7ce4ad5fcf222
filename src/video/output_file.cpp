/*
 * Reports errors for files a user asked for, as the quoted path followed by the reason, and writes
 * such files through replace_file, wrapping its OS error in that form.
 */
#include "video/output_file.hpp"

#include "engine/messages.hpp"
#include "os/staged_file.hpp"

namespace korvel {

Error output_file_error(const std::string& path, std::string reason) {
    return Error{ErrorKind::OS, korvel::quoted(path) + ": " + reason};
}

Status write_output_file(const std::string& path, std::span<const std::uint8_t> bytes) {
    if (OsStatus written = replace_file(path, bytes); !written) {
        return std::unexpected(output_file_error(path, std::move(written.error())));
    }
    return {};
}

}  // namespace korvel
