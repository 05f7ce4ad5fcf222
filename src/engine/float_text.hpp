#pragma once
#include <string>

namespace korvel {

// The shortest decimal that reads back as the same 32-bit float, without exponent and
// without a trailing ".0" (1.0f -> "1", 0.5f -> "0.5").
std::string shortest_float_text(float value);

}  // namespace korvel
