#pragma once
// The characters of a UTF-8 text.
#include <string>
#include <string_view>

namespace korvel::text {

// The Unicode scalar values of `utf8` in order. Bytes that do not start a well-formed sequence
// become U+FFFD, one per byte.
std::u32string unicode_scalars(std::string_view utf8);

}  // namespace korvel::text
