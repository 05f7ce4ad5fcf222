/*
 * Formats floats as label text. A value within 1e-5 of a whole number prints as an integer,
 * saturated to the int32 range. Otherwise `number_line_label` keeps up to six decimals with
 * trailing zeros trimmed, and `view_label` uses two decimals.
 */
#include "shapes/grid_labels.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "shapes/number_text.hpp"

namespace korvel {

namespace {

std::int64_t saturated_round(float value) {
    const float rounded = std::round(value);
    constexpr float lo = static_cast<float>(std::numeric_limits<std::int32_t>::min());
    constexpr float hi = static_cast<float>(std::numeric_limits<std::int32_t>::max());
    // The result is clamped to the int32 range even though the return type is int64.
    if (rounded <= lo) return std::numeric_limits<std::int32_t>::min();
    if (rounded >= hi) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int64_t>(rounded);
}

// The saturated rounded value when the value is within 1e-5 of it.
std::optional<std::int64_t> whole_value(float value) {
    // The negated test sends NaN and infinities, whose difference is NaN, to nullopt.
    if (!(std::fabs(value - std::round(value)) < 1e-5f)) return std::nullopt;
    return saturated_round(value);
}

}  // namespace

std::string whole_label(float value) { return integer_text(saturated_round(value)); }

std::string number_line_label(float value) {
    if (auto whole = whole_value(value)) return integer_text(*whole);
    std::string text = decimal_text(value, 6);
    // For example, "1.500000" becomes "1.5", and "2.000000" would become "2." before the next line
    // removes the point.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) text.pop_back();
    // A result of "-0" is written as "0".
    return text == "-0" ? "0" : text;
}

std::string view_label(float value) {
    if (auto whole = whole_value(value)) return integer_text(*whole);
    return decimal_text(value, 2);
}

}  // namespace korvel
