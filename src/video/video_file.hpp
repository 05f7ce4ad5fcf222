#pragma once
// The container a video is written in, and the check that a written video is whole: parsed
// from its boxes, never decoded, so it costs a few reads however long the video is.
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>

namespace korvel {

enum class VideoContainer { Mp4, Mov };

// From the target's extension, ignoring case: ".mov" is QuickTime, anything else MP4.
VideoContainer container_for(std::string_view path);

// ffmpeg's name of the container's muxer ("mp4", "mov").
std::string_view muxer_name(VideoContainer container);

// Whether the file open for reading at `fd` is a whole `container` file: boxes that tile it
// exactly, starting with 'ftyp', one movie header ('moov') and media data ('mdat'), and exactly
// one video track holding exactly `frames` frames. A failure says what is wrong.
std::expected<void, std::string> verify_video(int fd, VideoContainer container, std::uint32_t frames);

// The same for the file at `path`.
std::expected<void, std::string> verify_video_file(const std::string& path, VideoContainer container,
                                                   std::uint32_t frames);

}  // namespace korvel
