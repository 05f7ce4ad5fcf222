#pragma once
// The compact number texts of chart value labels and the slider label.
#include <cstdint>
#include <string>

namespace korvel {

// A value within 1e-5 of a whole number is that number (halves rounded away from zero) in plain
// decimal, saturated to [lowest, highest]; any other value has exactly two decimals.
std::string compact_number_text(float value, std::int64_t lowest, std::int64_t highest);

}  // namespace korvel
