#pragma once
// The texts of number displays, shared by the number classes, the charts and the slider.
#include <cstdint>
#include <string>

namespace korvel {

// The exact value of the 32-bit float written with exactly `decimals` digits after the point
// (no point for 0), correctly rounded with exact ties to the even digit; "-" only for values
// below zero.
std::string decimal_text(float value, std::uint32_t decimals);

// Plain decimal with a leading "-" when negative.
std::string integer_text(std::int64_t value);

}  // namespace korvel
