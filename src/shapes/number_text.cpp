#include "shapes/number_text.hpp"

#include <charconv>
#include <cmath>

namespace korvel {

std::string decimal_text(float value, std::uint32_t decimals) {
    // Fixed notation of a double rounds its exact value with ties to even; the float widens
    // to a double exactly. 39 integer digits, the point, 32 decimals at most.
    char buffer[128];
    const double magnitude = std::fabs(static_cast<double>(value));
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed,
                                         static_cast<int>(decimals));
    std::string text(buffer, ec == std::errc() ? end : buffer);
    return value < 0.0f ? "-" + text : text;
}

std::string integer_text(std::int64_t value) { return std::to_string(value); }

}  // namespace korvel
