/*
 * Checks the UTF-8 helpers. utf8_lossy replaces each maximal invalid subpart with one replacement
 * character and leaves valid text unchanged, and is_valid_utf8 must agree with it.
 * trim_unicode_whitespace strips Unicode white space from both ends only.
 */
#include <gtest/gtest.h>

#include "video/utf8.hpp"

namespace korvel {
namespace {

// The UTF-8 encoding of U+FFFD, the replacement character.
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
        // Valid input is exactly the input that lossy decoding leaves unchanged, so validity is
        // checked against that equality in every case.
        EXPECT_EQ(is_valid_utf8(c.bytes), c.bytes == c.text) << c.bytes;
    }
}

TEST(Utf8, TrimRemovesUnicodeWhiteSpaceOnly) {
    struct Case {
        std::string text;
        std::string trimmed;
    };
    // Interior spaces are kept, an all-space string trims to empty, and a non-space character at
    // either end stops the trimming there.
    const Case cases[] = {
        {" libx264 ", "libx264"},
        {"\t\n\v\f\r libx264\r\n", "libx264"},
        {"\xC2\xA0\xE3\x80\x80libx264\xE2\x80\xA8\xC2\x85", "libx264"},  // NBSP, ideographic space, LS, NEL
        {"  ", ""},
        {"", ""},
        {"lib x264", "lib x264"},
        {"\xE2\x80\x8Blibx264", "\xE2\x80\x8Blibx264"},  // zero width space is not white space
        {"libx264\xC3\xA9", "libx264\xC3\xA9"},
    };
    for (const Case& c : cases) EXPECT_EQ(trim_unicode_whitespace(c.text), c.trimmed) << c.text;
}

}  // namespace
}  // namespace korvel
