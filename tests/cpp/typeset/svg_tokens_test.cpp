/*
 * Checks tokenize_svg, which splits SVG text into command letters and float numbers. The tokens
 * are printed back with shortest_float_text and compared as strings. A second test covers numbers
 * beyond the float range, which become infinity or zero with their sign kept.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/float_text.hpp"
#include "typeset/svg_tokens.hpp"

namespace korvel {
namespace {

// Tokens as text: a command as its letter, a number by its shortest float text, space separated;
// an error as "error: <message>".
std::string tokens_text(std::string_view input) {
    const auto tokens = tokenize_svg(input);
    if (!tokens) return "error: " + tokens.error();
    std::string text;
    for (const SvgToken& token : *tokens) {
        if (!text.empty()) text += ' ';
        // Shortest float text lets "1e-2" compare as "0.01" without a tolerance.
        text += token.kind == SvgToken::Kind::Command ? std::string(1, token.command) : shortest_float_text(token.number);
    }
    return text;
}

TEST(SvgTokens, SplitsCommandsAndNumbers) {
    const struct {
        std::string_view input;
        std::string_view expected;
    } cases[] = {
        {"", ""},
        {" \t\n\f\r,, ", ""},
        {"M10,20L30 40z", "M 10 20 L 30 40 z"},
        {"1-2", "1 -2"},
        {"1e-2,3", "0.01 3"},
        {"-1.5E+2 +.5 5.", "-150 0.5 5"},
        {"10px", "10 p x"},
        {"1e5e", "error: invalid number '1e5e'"},
        {"0.5.5", "error: invalid number '0.5.5'"},
        {".", "error: invalid number '.'"},
        {"-", "error: invalid number '-'"},
        {"1e", "error: invalid number '1e'"},
        {"1e+", "error: invalid number '1e+'"},
        {"1 %", "error: invalid number '%'"},
        {"--1", "error: invalid number '-'"},
        {"1+2", "1 2"},
        {"\v5", "error: invalid number '\v5'"},
        {"\xC3\xA9", "error: invalid number '\xC3\xA9'"},  // a whole character, quoted as valid text
        {"-0", "-0"},
        {"1e-45", "0.000000000000000000000000000000000000000000001"},
    };
    // Commas and the listed white space separate tokens, and a sign starts a new number, as in
    // "1-2" and "1+2". Letters split off numbers, as in "10px". Vertical tab is not a separator.
    // The error quotes the run that failed, such as a lone sign from "--1" or a whole UTF-8
    // character.
    for (const auto& c : cases) EXPECT_EQ(tokens_text(c.input), c.expected) << "input: " << c.input;
}

TEST(SvgTokens, NumbersAtAndBeyondTheFloatRange) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        std::string_view input;
        float expected;
    } cases[] = {
        {"3.4028235e38", std::numeric_limits<float>::max()},
        {"1e39", inf},
        {"-1e39", -inf},
        {"3.4028236e38", inf},
        {"1e-50", 0.0f},
        {"-1e-50", -0.0f},
        {"0.00000000000000000000000000000000000000000000000001", 0.0f},
        {"100000000000000000000000000000000000000000.0e-1", inf},
        {"1e99999999999999999999999", inf},
        {"1e-99999999999999999999999", 0.0f},
        {"0.0000000001e50", inf},
    };
    // Mantissa and exponent are combined before the range check: 0.0000000001e50 overflows.
    // 3.4028236e38 already rounds to infinity, tiny values become zero with their sign kept, and
    // huge exponents give infinity or zero rather than an error.
    for (const auto& c : cases) {
        const auto tokens = tokenize_svg(c.input);
        ASSERT_TRUE(tokens) << c.input;
        ASSERT_EQ(tokens->size(), 1u) << c.input;
        EXPECT_EQ(tokens->front().number, c.expected) << c.input;
        // EXPECT_EQ treats −0 and 0 as equal, so the sign is compared separately.
        EXPECT_EQ(std::signbit(tokens->front().number), std::signbit(c.expected)) << c.input;
    }
}

}  // namespace
}  // namespace korvel
