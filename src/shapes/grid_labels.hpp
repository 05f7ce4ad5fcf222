#pragma once
// Tick and grid labels: whole values as integers, others with a fixed count of decimals.
#include <string>

namespace korvel {

// The value rounded half away from zero as a decimal integer, saturated to 32 bits.
std::string whole_label(float value);

// A number line's label: the rounded value when within 1e-5 of it (saturated to 32 bits),
// else six decimals with trailing zeros and point removed; "-0" reads "0".
std::string number_line_label(float value);

// A coordinate view's label: the rounded value when within 1e-5 of it, else two decimals.
std::string view_label(float value);

}  // namespace korvel
