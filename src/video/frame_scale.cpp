#include "video/frame_scale.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/messages.hpp"

namespace korvel {

namespace {

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// A millionth of a pixel absorbs decimal factors that binary cannot hold (1000 x 0.01 is 10).
std::uint32_t scaled_side(std::uint32_t side, double scale) {
    const double exact = std::floor(side * scale + 1e-6);
    return std::max<std::uint32_t>(2, static_cast<std::uint32_t>(exact) / 2 * 2);
}

}  // namespace

Result<double> parse_frame_scale(std::string_view text) {
    const std::string_view value = trimmed(text);
    if (value.empty()) return 1.0;
    double scale = 0;
    const auto [end, status] = std::from_chars(value.data(), value.data() + value.size(), scale);
    if (status != std::errc{} || end != value.data() + value.size() || !(scale > 0 && scale <= 1)) {
        return value_error("KORVEL_SCALE must be a number in (0, 1], not " + quoted(text));
    }
    return scale;
}

Result<double> frame_scale_from_environment() {
    const char* value = std::getenv("KORVEL_SCALE");
    return value == nullptr ? 1.0 : parse_frame_scale(value);
}

FrameSize scaled_frame_size(std::uint32_t width, std::uint32_t height, double scale) {
    if (scale >= 1) return {width, height};
    return {scaled_side(width, scale), scaled_side(height, scale)};
}

}  // namespace korvel
