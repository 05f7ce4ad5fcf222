/*
 * Tests the UTF-8 helpers: lossy decoding, which puts U+FFFD in place of each maximal invalid
 * part, and trimming and counting, which treat Unicode white space as blank and not just ASCII
 * white space.
 */
#include <gtest/gtest.h>

#include <string>

#include "typeset/unicode_text.hpp"

namespace korvel::typeset {
namespace {

TEST(UnicodeText, LossyDecodingReplacesMaximalInvalidParts) {
    const struct {
        std::string_view bytes;
        std::string_view expected;
    } cases[] = {
        {"plain \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "plain \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},
        {"\xE2\x82", "\xEF\xBF\xBD"},                       // truncated sequence: one replacement
        {"\xE2\x82x", "\xEF\xBF\xBDx"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},           // overlong
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // above U+10FFFF
    };
    // Each case's bytes are valid exactly when lossy decoding leaves them unchanged, so validity
    // is checked against that equality rather than against a second table.
    for (const auto& c : cases) {
        EXPECT_EQ(utf8_lossy(c.bytes), c.expected);
        EXPECT_EQ(is_valid_utf8(c.bytes), c.bytes == c.expected);
    }
}

TEST(UnicodeText, WhiteSpaceIsUnicodeWhiteSpace) {
    EXPECT_EQ(trim_unicode_whitespace(" \t\n x y \r\f\v"), "x y");
    EXPECT_EQ(trim_unicode_whitespace("\xC2\xA0\xE3\x80\x80x\xE2\x80\xA8"), "x");  // NBSP, ideographic space, LS
    EXPECT_EQ(trim_unicode_whitespace("\xE2\x80\x8Bx"), "\xE2\x80\x8Bx");          // zero-width space is not white
    // An invalid byte is neither white space nor replaced by trimming; only the spaces around it
    // are removed.
    EXPECT_EQ(trim_unicode_whitespace(" \xFF "), "\xFF");
    // A string made only of white space trims to the empty string.
    EXPECT_EQ(trim_unicode_whitespace(" \xC2\x85 "), "");
    // Counting goes by code points rather than bytes: the two-byte letter counts once and the
    // trailing three-byte space not at all, which gives 3.
    EXPECT_EQ(count_non_whitespace("a b\xC3\xA9\xE2\x80\x83"), 3u);
    EXPECT_EQ(count_non_whitespace(""), 0u);
}

}  // namespace
}  // namespace korvel::typeset
