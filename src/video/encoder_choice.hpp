#pragma once
// Which H.264 encoder ffmpeg is told to use: KORVEL_FFMPEG_ENCODER if set, else libx264, else
// libopenh264.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/error.hpp"
#include "video/encoder_config.hpp"

namespace korvel {

using EncoderProbe = std::function<bool(std::string_view name)>;

// `requested`: the value of KORVEL_FFMPEG_ENCODER when it is set and valid UTF-8.
Result<std::string> choose_encoder(std::optional<std::string_view> requested, const EncoderConfig& config,
                                   const EncoderProbe& available);

// Reads the environment and probes the ffmpeg that encodes (ffmpeg_program).
Result<std::string> choose_encoder(const EncoderConfig& config);

}  // namespace korvel
