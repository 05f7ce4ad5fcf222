/*
 * Picks a video's container from its target's extension and checks a finished MP4 or QuickTime
 * file by walking its ISO base media boxes. verify_video reads only the 16-byte header of each
 * top-level box with pread and remembers where the single 'moov' payload lies. It then reads that
 * payload whole and hands it to check_movie, which walks its 'trak' boxes through box_header,
 * child_box and box_at_path to count video tracks and read the sample count from 'stsz'.
 */
#include "video/video_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include "os/os_error.hpp"
#include "os/unique_fd.hpp"

namespace korvel {
namespace {

// More than the header of any video we write (its sample tables grow by a few bytes a frame).
constexpr std::uint64_t kLargestMovieHeader = 256ull << 20;

using Bytes = std::span<const std::uint8_t>;

// Big-endian, as box fields are stored; the caller must supply at least four bytes, since nothing
// here checks bounds.
std::uint32_t read_u32(Bytes bytes) {
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 | bytes[3];
}

// Eight bytes, high word first: bytes 00 00 00 01 00 00 00 10 give 2^32 + 16.
std::uint64_t read_u64(Bytes bytes) { return std::uint64_t{read_u32(bytes)} << 32 | read_u32(bytes.subspan(4)); }

// The four-character type at `at`, as a view into `bytes`, which must hold at least `at + 4` bytes
// and outlive the view.
std::string_view box_type_at(Bytes bytes, std::size_t at) {
    return {reinterpret_cast<const char*>(bytes.data()) + at, 4};
}

struct BoxHeader {
    std::string type;
    std::uint64_t size = 0;         // of the whole box, header included
    // 8 for the plain form, 16 when a 64-bit size follows the type.
    std::uint32_t header_size = 8;
};

// The header at the start of `bytes`, for a box that may extend `room` bytes (the rest of its
// parent); none when it is cut short or its size is impossible.
std::optional<BoxHeader> box_header(Bytes bytes, std::uint64_t room) {
    if (bytes.size() < 8) return std::nullopt;
    BoxHeader box{std::string(box_type_at(bytes, 4)), read_u32(bytes), 8};
    if (box.size == 1) {  // the size follows as 64 bits
        if (bytes.size() < 16) return std::nullopt;
        box.size = read_u64(bytes.subspan(8));
        box.header_size = 16;
    } else if (box.size == 0) {  // to the end
        box.size = room;
    }
    // A size below the header's own length would make `size - header_size` underflow in the
    // callers, and one beyond `room` would run past the parent; a size of 4 with an 8-byte header
    // fails here.
    if (box.size < box.header_size || box.size > room) return std::nullopt;
    return box;
}

// The payload of the first box of `type` among the boxes that fill `payload`.
std::optional<Bytes> child_box(Bytes payload, std::string_view type) {
    while (!payload.empty()) {
        // Each sibling may extend only to the end of what remains, so a box reaching past its
        // parent's end ends the search with nothing found.
        const std::optional<BoxHeader> box = box_header(payload, payload.size());
        if (!box) return std::nullopt;
        if (box->type == type) return payload.subspan(box->header_size, box->size - box->header_size);
        // Skips the whole box; box_header keeps its size within the remaining bytes, so the loop
        // always moves forward and ends.
        payload = payload.subspan(box->size);
    }
    return std::nullopt;
}

std::optional<Bytes> box_at_path(Bytes payload, std::initializer_list<std::string_view> path) {
    std::optional<Bytes> found = payload;
    for (std::string_view type : path) {
        // Once a step finds nothing, the later steps are skipped and the result stays empty; an
        // empty path returns `payload` itself.
        if (found) found = child_box(*found, type);
    }
    return found;
}

// The sample count of a track, if it is a video track ('vide' handler).
std::optional<std::uint32_t> video_samples(Bytes track) {
    const std::optional<Bytes> handler = box_at_path(track, {"mdia", "hdlr"});
    // The 'hdlr' payload holds version and flags, then four more bytes, then the handler type at
    // byte 8; a track of any other handler yields none and is not counted.
    if (!handler || handler->size() < 12 || box_type_at(*handler, 8) != "vide") return std::nullopt;
    const std::optional<Bytes> sizes = box_at_path(track, {"mdia", "minf", "stbl", "stsz"});
    // A video track without a readable 'stsz' still counts as a video track, with 0 samples, so
    // the frame check then fails unless no frames were written.
    if (!sizes || sizes->size() < 12) return 0;
    // In 'stsz' the sample count follows version and flags and the uniform sample size, at byte 8.
    return read_u32(sizes->subspan(8));
}

std::string plural(std::uint64_t count, std::string_view noun) {
    return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

// Reads exactly `size` bytes at `offset`; fewer when the file ends first.
std::expected<std::vector<std::uint8_t>, std::string> read_at(int fd, std::uint64_t offset, std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    std::size_t got = 0;
    while (got < size) {
        // pread may return fewer bytes than asked, so it loops; EINTR retries, and 0 means the
        // file ended.
        const ssize_t n = ::pread(fd, bytes.data() + got, size - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return last_os_error();
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

// Walks the top-level boxes of the 'moov' payload; only 'trak' boxes are looked into, and any
// damaged header fails the whole check.
std::expected<void, std::string> check_movie(Bytes movie, std::uint32_t frames) {
    std::uint32_t video_tracks = 0;
    std::uint32_t samples = 0;
    for (Bytes rest = movie; !rest.empty();) {
        const std::optional<BoxHeader> box = box_header(rest, rest.size());
        if (!box) return std::unexpected("its movie header is damaged");
        if (box->type == "trak") {
            if (auto count = video_samples(rest.subspan(box->header_size, box->size - box->header_size))) {
                ++video_tracks;
                // With several video tracks the last count is kept, but the track count check
                // below fails first in that case.
                samples = *count;
            }
        }
        rest = rest.subspan(box->size);
    }
    if (video_tracks != 1) return std::unexpected("it has " + plural(video_tracks, "video track") + ", not 1");
    if (samples != frames) {
        return std::unexpected("its video track holds " + plural(samples, "frame") + ", not " + std::to_string(frames));
    }
    return {};
}

}  // namespace

VideoContainer container_for(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    // A dot followed later by a slash belongs to a directory name, as in "out.d/video", so the
    // path has no extension and MP4 is chosen.
    if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos) return VideoContainer::Mp4;
    std::string extension(path.substr(dot + 1));
    // The cast through unsigned char gives tolower a valid argument for bytes above 127;
    // "clip.MOV" thus maps to Mov.
    std::ranges::transform(extension, extension.begin(), [](unsigned char c) { return std::tolower(c); });
    return extension == "mov" ? VideoContainer::Mov : VideoContainer::Mp4;
}

std::string_view muxer_name(VideoContainer container) { return container == VideoContainer::Mov ? "mov" : "mp4"; }

std::expected<void, std::string> verify_video(int fd, VideoContainer container, std::uint32_t frames) {
    struct stat info{};
    if (::fstat(fd, &info) != 0) return last_os_error();
    const auto file_size = static_cast<std::uint64_t>(info.st_size);
    const std::string kind = container == VideoContainer::Mov ? "a QuickTime movie" : "an MP4 file";
    std::optional<std::pair<std::uint64_t, std::uint64_t>> movie;  // offset and size of the payload
    bool media = false;
    // The top-level boxes must tile the file exactly: each step jumps by a box size, and a box
    // passing the end fails in box_header.
    for (std::uint64_t offset = 0; offset < file_size;) {
        // 16 bytes are enough for an extended size; near the end fewer may come back, and
        // box_header then rejects a header cut short.
        auto head = read_at(fd, offset, 16);
        if (!head) return std::unexpected(head.error());
        // Only the first box's type is checked, and only when 8 bytes were read; a shorter file
        // fails below as cut short.
        if (offset == 0 && head->size() >= 8 && box_type_at(*head, 4) != "ftyp") {
            return std::unexpected("it is not " + kind + ": it does not start with a file type box ('ftyp')");
        }
        const std::optional<BoxHeader> box = box_header(*head, file_size - offset);
        if (!box) {
            return std::unexpected("it is cut short: the box at byte " + std::to_string(offset) + " of " +
                                   std::to_string(file_size) + " runs past the end");
        }
        if (box->type == "moov") {
            if (movie) return std::unexpected("it has two movie headers");
            // Records where the payload starts and how long it is, skipping the box header.
            movie = {offset + box->header_size, box->size - box->header_size};
        }
        media = media || box->type == "mdat";
        offset += box->size;
    }
    // An empty file never enters the loop, so this catches it before the missing-movie-header
    // message.
    if (file_size == 0) return std::unexpected("it is empty");
    if (!movie) return std::unexpected("it has no movie header ('moov' box), which ffmpeg writes last");
    if (!media) return std::unexpected("it has no media data ('mdat' box)");
    // Bounds the one allocation that reads the whole 'moov' payload into memory.
    if (movie->second > kLargestMovieHeader) return std::unexpected("its movie header is implausibly large");
    auto payload = read_at(fd, movie->first, static_cast<std::size_t>(movie->second));
    if (!payload) return std::unexpected(payload.error());
    return check_movie(*payload, frames);
}

std::expected<void, std::string> verify_video_file(const std::string& path, VideoContainer container,
                                                   std::uint32_t frames) {
    // O_CLOEXEC keeps the descriptor out of any child process started while it is open.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd) return last_os_error();
    return verify_video(fd.get(), container, frames);
}

}  // namespace korvel
