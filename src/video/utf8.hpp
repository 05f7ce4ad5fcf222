#pragma once
// UTF-8 decoding for text that comes from outside: ffmpeg's output and environment values.
#include <cstddef>
#include <string>
#include <string_view>

namespace korvel {

// The text with every maximal invalid subsequence replaced by U+FFFD.
std::string utf8_lossy(std::string_view bytes);

bool is_valid_utf8(std::string_view bytes);

// `text` (valid UTF-8) without leading and trailing Unicode white space.
std::string_view trim_unicode_whitespace(std::string_view text);

}  // namespace korvel
