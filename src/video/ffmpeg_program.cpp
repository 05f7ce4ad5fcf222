/*
 * Picks the ffmpeg to run: the bare name when PATH has one, otherwise whatever the finder
 * installed through set_packaged_ffmpeg_finder returns. The finder lives in a function-local
 * static and is empty until set.
 */
#include "video/ffmpeg_program.hpp"

#include "os/program_search.hpp"

namespace korvel {
namespace {

constexpr const char* kFfmpeg = "ffmpeg";

PackagedFfmpegFinder& packaged_finder() {
    static PackagedFfmpegFinder finder;
    return finder;
}

}  // namespace

void set_packaged_ffmpeg_finder(PackagedFfmpegFinder finder) { packaged_finder() = std::move(finder); }

std::optional<std::string> find_ffmpeg() {
    if (find_on_search_path(kFfmpeg)) return kFfmpeg;
    if (const PackagedFfmpegFinder& packaged = packaged_finder()) return packaged();
    return std::nullopt;
}

std::string ffmpeg_program() { return find_ffmpeg().value_or(kFfmpeg); }

}  // namespace korvel
