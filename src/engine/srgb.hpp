#pragma once
// Colours as designers and web pages write them: sRGB-encoded components, converted to the
// linear-light components that Color holds (and that blending works in).
#include <string_view>

#include "engine/color.hpp"
#include "engine/error.hpp"

namespace korvel {

// The exact sRGB decoding of one component in [0, 1].
float srgb_to_linear(float encoded);

// r, g, b in [0, 1] sRGB-encoded ("Color.from_srgb.r" ...), a in [0, 1] as it is.
Result<Color> color_from_srgb(Color encoded);

// "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa", hexadecimal digits in either case; alpha as it is.
Result<Color> color_from_hex(std::string_view text);

}  // namespace korvel
