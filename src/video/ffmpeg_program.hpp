#pragma once
// Which ffmpeg program probes and encodes run: the one on PATH, and where PATH has none, a
// packaged binary that the embedding program knows how to find (the module asks the
// imageio-ffmpeg package).
#include <functional>
#include <optional>
#include <string>

namespace korvel {

// The path of a packaged ffmpeg binary, or none when there is none.
using PackagedFfmpegFinder = std::function<std::optional<std::string>()>;

// Where to look when PATH has no ffmpeg; set once, before anything renders.
void set_packaged_ffmpeg_finder(PackagedFfmpegFinder finder);

// "ffmpeg" (looked up on PATH when run) if PATH has one, else the packaged binary's path, else
// none.
std::optional<std::string> find_ffmpeg();

// The program to run as ffmpeg: find_ffmpeg's, or "ffmpeg" when none is found, so that running
// it fails as a missing program does.
std::string ffmpeg_program();

}  // namespace korvel
