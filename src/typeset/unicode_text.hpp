#pragma once
// UTF-8 text as the typesetting inputs and the TeX tools' error output need it.
#include <cstddef>
#include <string>
#include <string_view>

namespace korvel::typeset {

// The text with every maximal invalid subsequence replaced by U+FFFD.
std::string utf8_lossy(std::string_view bytes);

bool is_valid_utf8(std::string_view bytes);

// The text without leading and trailing Unicode white space (bytes that do not decode are kept).
std::string_view trim_unicode_whitespace(std::string_view text);

// The number of characters that are not Unicode white space (an undecodable byte counts as one).
std::size_t count_non_whitespace(std::string_view text);

}  // namespace korvel::typeset
