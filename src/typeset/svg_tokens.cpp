#include "typeset/svg_tokens.hpp"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <limits>
#include <optional>

namespace korvel {
namespace {

bool is_separator(char c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ' || c == ','; }
bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_exponent_mark(char c) { return c == 'e' || c == 'E'; }

// End of the number token starting at `start`: digits, points and exponent marks, and a sign
// right after an exponent mark. A token that starts with a multi-byte character keeps the
// whole character, so that an error message quotes valid text.
std::size_t number_token_end(std::string_view text, std::size_t start) {
    std::size_t end = start + 1;
    if (static_cast<unsigned char>(text[start]) >= 0xC0) {
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    while (end < text.size()) {
        const char c = text[end];
        const bool sign_after_mark = (c == '+' || c == '-') && is_exponent_mark(text[end - 1]);
        if (!(is_digit(c) || c == '.' || is_exponent_mark(c) || sign_after_mark)) break;
        ++end;
    }
    return end;
}

// The decimal syntax: [sign] (digits [. digits*] | . digits) [(e|E) [sign] digits].
bool is_decimal(std::string_view t) {
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t from = i;
        while (i < t.size() && is_digit(t[i])) ++i;
        return i - from;
    };
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t mantissa_digits = digits();
    if (i < t.size() && t[i] == '.') {
        ++i;
        mantissa_digits += digits();
    }
    if (mantissa_digits == 0) return false;
    if (i < t.size() && is_exponent_mark(t[i])) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    return i == t.size();
}

// Whether a decimal that does not fit a float is too large (rather than too small): the power
// of ten of its first non-zero digit is positive. Exponents saturate, far beyond float range.
bool overflows(std::string_view t) {
    constexpr long long kLimit = 1'000'000'000;
    std::size_t i = (t[0] == '+' || t[0] == '-') ? 1 : 0;
    long long integer_digits = 0;
    long long leading_power = std::numeric_limits<long long>::min();
    for (; i < t.size() && is_digit(t[i]); ++i) {
        if (t[i] != '0' && leading_power == std::numeric_limits<long long>::min()) leading_power = integer_digits;
        if (integer_digits < kLimit) ++integer_digits;
    }
    long long power = 0;
    if (leading_power != std::numeric_limits<long long>::min()) {
        power = integer_digits - 1 - leading_power;
    } else {
        long long fraction_index = 0;
        if (i < t.size() && t[i] == '.') ++i;
        for (; i < t.size() && t[i] == '0'; ++i) {
            if (fraction_index < kLimit) ++fraction_index;
        }
        power = -(fraction_index + 1);
    }
    while (i < t.size() && !is_exponent_mark(t[i])) ++i;
    if (i < t.size()) {
        ++i;
        const bool negative = t[i] == '-';
        if (t[i] == '+' || t[i] == '-') ++i;
        long long exponent = 0;
        for (; i < t.size(); ++i) exponent = std::min(exponent * 10 + (t[i] - '0'), kLimit);
        power += negative ? -exponent : exponent;
    }
    return power > 0;
}

std::optional<float> parse_decimal(std::string_view t) {
    if (!is_decimal(t)) return std::nullopt;
    const bool negative = t[0] == '-';
    const std::string_view unsigned_text = (t[0] == '+' || t[0] == '-') ? t.substr(1) : t;
    float value = 0.0f;
    const auto result = std::from_chars(unsigned_text.data(), unsigned_text.data() + unsigned_text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        value = overflows(t) ? std::numeric_limits<float>::infinity() : 0.0f;
    }
    return negative ? -value : value;
}

}  // namespace

std::expected<std::vector<SvgToken>, std::string> tokenize_svg(std::string_view text) {
    std::vector<SvgToken> tokens;
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (is_separator(c)) {
            ++at;
        } else if (is_ascii_letter(c)) {
            tokens.push_back({SvgToken::Kind::Command, c});
            ++at;
        } else {
            const std::size_t end = number_token_end(text, at);
            const std::string_view token = text.substr(at, end - at);
            const std::optional<float> value = parse_decimal(token);
            if (!value) return std::unexpected("invalid number '" + std::string(token) + "'");
            tokens.push_back({SvgToken::Kind::Number, 0, *value});
            at = end;
        }
    }
    return tokens;
}

}  // namespace korvel
