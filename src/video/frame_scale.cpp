/*
 * Turns the KORVEL_SCALE setting into a factor and applies it to frame sizes. An unset value means
 * 1, and any other value goes through parse_frame_scale.
 */
#include "video/frame_scale.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "engine/messages.hpp"
#include "os/environment.hpp"

namespace korvel {

namespace {

// A millionth of a pixel absorbs decimal factors that binary cannot hold (1000 x 0.01 is 10).
std::uint32_t scaled_side(std::uint32_t side, double scale) {
    const double exact = std::floor(side * scale + 1e-6);
    // Rounds down to even, with 2 as the least. For example, 1001 x 0.5 = 500.5 gives 500, and 7 x
    // 0.1 = 0.7 gives 0, which becomes 2.
    return std::max<std::uint32_t>(2, static_cast<std::uint32_t>(exact) / 2 * 2);
}

}  // namespace

Result<double> parse_frame_scale(std::string_view value) {
    double scale = 0;
    const auto [end, status] = std::from_chars(value.data(), value.data() + value.size(), scale);
    // The negated range test also rejects NaN, since every comparison with NaN is false. The end
    // check rejects trailing text, such as "0.5x".
    if (status != std::errc{} || end != value.data() + value.size() || !(scale > 0 && scale <= 1)) {
        return value_error(invalid_setting("KORVEL_SCALE", "a number in (0, 1]", value));
    }
    return scale;
}

Result<double> frame_scale_from_environment() {
    const std::optional<std::string> value = korvel_setting("KORVEL_SCALE");
    return value ? parse_frame_scale(*value) : 1.0;
}

FrameSize scaled_frame_size(std::uint32_t width, std::uint32_t height, double scale) {
    // Parsing caps the scale at 1, so this case keeps odd sizes as given.
    if (scale >= 1) return {width, height};
    return {scaled_side(width, scale), scaled_side(height, scale)};
}

}  // namespace korvel
