#include "shapes/chart_text.hpp"

#include <cmath>

#include "shapes/number_text.hpp"

namespace korvel {

std::string compact_number_text(float value, std::int64_t lowest, std::int64_t highest) {
    const double v = value;
    const double whole = std::round(v);
    if (std::fabs(v - whole) >= 1e-5) return decimal_text(value, 2);
    // Compare as doubles before converting: a whole number beyond the 64-bit range must not
    // reach the integer conversion.
    if (whole <= static_cast<double>(lowest)) return integer_text(lowest);
    if (whole >= static_cast<double>(highest)) return integer_text(highest);
    return integer_text(static_cast<std::int64_t>(whole));
}

}  // namespace korvel
