/*
 * Picks the ffmpeg H.264 encoder: the name in KORVEL_FFMPEG_ENCODER when it is set and valid
 * UTF-8, else libx264, then libopenh264, each checked by the probe. libopenh264 then must pass a
 * minimum frame size.
 */
#include "video/encoder_choice.hpp"

#include <cstdlib>

#include "video/encoder_probe.hpp"
#include "engine/utf8.hpp"

namespace korvel {
namespace {

constexpr std::uint32_t kOpenH264MinimumSide = 16;

Result<std::string> pick_encoder(std::optional<std::string_view> requested, const EncoderProbe& available) {
    if (requested) {
        // Surrounding white space is dropped, and a blank explicit value is an error instead of a
        // fallback.
        const std::string_view name = trim_unicode_whitespace(*requested);
        if (name.empty()) return os_error("KORVEL_FFMPEG_ENCODER must not be empty");
        if (!available(name)) return os_error("ffmpeg encoder '" + std::string(name) + "' is not available");
        return std::string(name);
    }
    // The list order is the preference order.
    for (const char* name : {"libx264", "libopenh264"}) {
        if (available(name)) return name;
    }
    return os_error("ffmpeg has no supported H.264 encoder; tried libx264 and libopenh264");
}

}  // namespace

Result<std::string> choose_encoder(std::optional<std::string_view> requested, const EncoderConfig& config,
                                   const EncoderProbe& available) {
    Result<std::string> encoder = pick_encoder(requested, available);
    // The check also applies when libopenh264 was asked for by name: an 8x32 frame is rejected.
    if (encoder && *encoder == "libopenh264" &&
        (config.width < kOpenH264MinimumSide || config.height < kOpenH264MinimumSide)) {
        return os_error("libopenh264 requires width and height to be at least 16 pixels");
    }
    return encoder;
}

Result<std::string> choose_encoder(const EncoderConfig& config) {
    std::optional<std::string_view> requested;
    // A value that is not valid UTF-8 is treated as unset, so the automatic choice runs.
    if (const char* value = std::getenv("KORVEL_FFMPEG_ENCODER"); value && is_valid_utf8(value)) requested = value;
    return choose_encoder(requested, config, encoder_available);
}

}  // namespace korvel
