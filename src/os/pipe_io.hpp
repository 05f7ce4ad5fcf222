#pragma once
// Reads and writes on our ends of a child's pipes.
#include <cstdint>
#include <span>
#include <string>

#include "os/os_error.hpp"
#include "os/unique_fd.hpp"

namespace korvel {

OsStatus make_nonblocking(int fd);

// Appends everything up to end of stream; retries interrupted reads.
OsStatus read_to_end(int fd, std::string& text);

// A non-blocking read end whose content is collected while we write elsewhere, so the child
// never stalls on a full pipe that nobody reads.
struct DrainedPipe {
    UniqueFd fd;
    bool at_end = false;
    std::string text;
};

// Writes all of `bytes` to the non-blocking `fd`, draining `side` whenever the child has output
// for it. Retries interrupted and partial writes. A broken pipe is returned as an error and
// never raises SIGPIPE in this process.
OsStatus write_all_draining(int fd, std::span<const std::uint8_t> bytes, DrainedPipe& side);

// Collects what is left in `pipe` until its end or until `timeout_ms` have passed, for a child
// that is on its way out but might not close the stream.
void drain_until_end(DrainedPipe& pipe, int timeout_ms);

}  // namespace korvel
