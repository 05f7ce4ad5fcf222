#pragma once
// UTF-8 text from outside (scripts, ffmpeg and TeX output, files, environment values),
// decoded by the well-formed byte ranges: overlong forms, surrogates and values above
// U+10FFFF are invalid, and each maximal invalid subpart counts as one U+FFFD.
#include <cstddef>
#include <string>
#include <string_view>

namespace korvel {

bool is_unicode_whitespace(char32_t c);  // the White_Space property

// The text with every maximal invalid subpart replaced by U+FFFD.
std::string utf8_lossy(std::string_view bytes);

bool is_valid_utf8(std::string_view bytes);

// The text without leading and trailing Unicode white space.
std::string_view trim_unicode_whitespace(std::string_view text);

// The number of characters that are not Unicode white space (an invalid subpart counts as one).
std::size_t count_non_whitespace(std::string_view text);

// The Unicode scalar values in order, U+FFFD for each invalid subpart.
std::u32string unicode_scalars(std::string_view text);

}  // namespace korvel
