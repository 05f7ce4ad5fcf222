#pragma once
// The placement words of Text, Tex and Svg: stored as given, parsed at every use.
#include <string_view>

#include "engine/error.hpp"
#include "engine/shape_record.hpp"
#include "typeset/placement.hpp"

namespace korvel {

// "center"/"origin", "top_left", "top_right", "bottom_left", "bottom_right".
Result<Anchor> parse_origin(std::string_view word);

// "left", "center", "right".
Result<Align> parse_align(std::string_view word);

}  // namespace korvel
