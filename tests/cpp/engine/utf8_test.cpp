/*
 * Checks the UTF-8 helpers on byte strings that mix valid text with invalid sequences. Lossy
 * decoding and scalar decoding both replace each maximal invalid subpart with one replacement
 * character. Trimming removes only Unicode white space at the two ends, and counting skips white
 * space.
 */
#include <gtest/gtest.h>

#include "engine/utf8.hpp"

namespace korvel {
namespace {

// What utf8_lossy emits in place of one invalid subpart.
const std::string kReplacement = "\xEF\xBF\xBD";

TEST(Utf8, LossyDecodingReplacesEachMaximalInvalidSubpart) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"plain ascii", "plain ascii"},
        {"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xAC", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xAC"},
        {"a\xFF" "b", "a" + kReplacement + "b"},
        {"\xC0\xAF", kReplacement + kReplacement},               // overlong: each byte on its own
        {"\xED\xA0\x80", kReplacement + kReplacement + kReplacement},  // surrogate
        {"\xF4\x90\x80\x80", kReplacement + kReplacement + kReplacement + kReplacement},  // above U+10FFFF
        {"\xE2\x82" "x", kReplacement + "x"},                     // truncated sequence is one subpart
        {"end\xF0\x9F\x8E", "end" + kReplacement},
        {"\x80\x80", kReplacement + kReplacement},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8_lossy(c.bytes), c.text) << c.bytes;
        // Input counts as valid exactly when lossy decoding leaves it unchanged, so the expected
        // text also gives the validity answer.
        EXPECT_EQ(is_valid_utf8(c.bytes), c.bytes == c.text) << c.bytes;
    }
}

TEST(Utf8, TrimRemovesUnicodeWhiteSpaceOnly) {
    struct Case {
        std::string text;
        std::string trimmed;
    };
    const Case cases[] = {
        {" libx264 ", "libx264"},
        {"\t\n\v\f\r libx264\r\n", "libx264"},
        {"\xC2\xA0\xE3\x80\x80libx264\xE2\x80\xA8\xC2\x85", "libx264"},  // NBSP, ideographic space, LS, NEL
        {"  ", ""},
        {"", ""},
        {"lib x264", "lib x264"},
        {"\xE2\x80\x8Blibx264", "\xE2\x80\x8Blibx264"},  // zero width space is not white space
        {"libx264\xC3\xA9", "libx264\xC3\xA9"},
        {" \xFF ", "\xFF"},  // an invalid byte is not white space
    };
    // Only the two ends are trimmed; inner spaces, zero-width characters and invalid bytes stay.
    for (const Case& c : cases) EXPECT_EQ(trim_unicode_whitespace(c.text), c.trimmed) << c.text;
}

TEST(Utf8, ScalarsReplaceEachInvalidSubpart) {
    struct Case {
        std::string bytes;
        std::u32string scalars;
    };
    const Case cases[] = {
        {"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"a\u00E9\u20AC\U0001F600"},
        {"\xFF" "a", U"\uFFFDa"},
        {"\xE2\x82", U"\uFFFD"},                   // cut short: one subpart
        {"\xC0\x80", U"\uFFFD\uFFFD"},              // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},    // a surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},    // overlong three-byte form
    };
    for (const Case& c : cases) {
        // Printing the bytes escaped identifies the failing case.
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(unicode_scalars(c.bytes), c.scalars);
    }
}

TEST(Utf8, NonWhiteSpaceCount) {
    // Only a, b and c count; the spaces between them and the trailing newline do not.
    EXPECT_EQ(count_non_whitespace(" a b\u3000c\n"), 3u);
    EXPECT_EQ(count_non_whitespace("\xE2\x82\xFF"), 2u);  // two invalid subparts
    EXPECT_EQ(count_non_whitespace(" \t"), 0u);
}

}  // namespace
}  // namespace korvel
