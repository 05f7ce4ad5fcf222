#pragma once
// The number tokenizer shared by path data, the viewBox and numeric attributes.
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

struct SvgToken {
    enum class Kind : std::uint8_t { Command, Number };
    Kind kind;
    char command = 0;     // the ASCII letter of a command token
    float number = 0.0f;  // the value of a number token
};

// Splits the text into command letters and 32-bit numbers; separators are white space and commas.
// Fails with "invalid number '<token>'" for a token that is not a decimal number.
std::expected<std::vector<SvgToken>, std::string> tokenize_svg(std::string_view text);

}  // namespace korvel
