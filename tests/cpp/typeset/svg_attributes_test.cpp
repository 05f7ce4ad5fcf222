#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "typeset/svg_attributes.hpp"

namespace korvel {
namespace {

std::string attribute_text(std::string_view tag, std::string_view name) {
    const auto value = find_attribute(tag, name);
    return value ? "[" + std::string(*value) + "]" : "absent";
}

TEST(SvgAttributes, MatchesWholeNamesOnly) {
    const struct {
        std::string_view tag;
        std::string_view name;
        std::string_view expected;
    } cases[] = {
        {" id='glyph' d='M 1 2'/", "d", "[M 1 2]"},
        {" id='glyph'/", "d", "absent"},
        {" rx='7' x=\"3\"", "x", "[3]"},
        {" stroke-width='9' width='4'", "width", "[4]"},
        {" stroke-width='9'", "width", "absent"},
        {"d='M0 0'", "d", "[M0 0]"},                 // at the very start of the tag text
        {"\n\td='M0 0'", "d", "[M0 0]"},
        {" d=\"it's\"", "d", "[it's]"},              // the other quote is ordinary text
        {" d=''", "d", "[]"},
        {" d=M0", "d", "absent"},                   // no quote: absent
        {" d = 'M0'", "d", "absent"},               // no white space around "=" is accepted
        {" d='M0", "d", "absent"},                  // no closing quote
        {" d=M0 d='M1'", "d", "absent"},            // only the first whole-name match counts
        {" data='1' d='M1'", "d", "[M1]"},          // a longer name starting with d is not d=
        {" viewBox='0 0 1 1' viewBox='9'", "viewBox", "[0 0 1 1]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(attribute_text(c.tag, c.name), c.expected) << "tag: " << c.tag << " name: " << c.name;
    }
}

TEST(SvgAttributes, NumberIsTheFirstNumberOfTheValue) {
    const struct {
        std::string_view tag;
        std::string_view name;
        std::optional<float> expected;
    } cases[] = {
        {" width='10px'", "width", 10.0f},
        {" x='em 2.5 3'", "x", 2.5f},
        {" x='auto'", "x", std::nullopt},
        {" y='1'", "x", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto number = attribute_number(c.tag, c.name);
        ASSERT_TRUE(number) << c.tag;
        EXPECT_EQ(*number, c.expected) << c.tag;
    }
    const auto percent = attribute_number(" width='100%'", "width");
    ASSERT_FALSE(percent);
    EXPECT_EQ(percent.error(), "invalid number '%'");
}

TEST(SvgAttributes, ElementTagsRunToTheNextClosingBracket) {
    const auto tags = element_tags("<svg><path d='a'/><rect/><path\nd='b'><path d='c'", "<path");
    ASSERT_EQ(tags.size(), 3u);
    EXPECT_EQ(tags[0], " d='a'/");
    EXPECT_EQ(tags[1], "\nd='b'");
    EXPECT_EQ(tags[2], " d='c'");  // unterminated: to the end of the document
    EXPECT_TRUE(element_tags("<svg/>", "<path").empty());
}

TEST(SvgAttributes, ElementTagsNeverOverlap) {
    // An opening inside another element's tag text belongs to that tag, so a run of openings
    // yields one tag and not one per opening.
    const auto tags = element_tags("<path<path<path d='x'> <path d='y'>", "<path");
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0], "<path<path d='x'");
    EXPECT_EQ(tags[1], " d='y'");
}

}  // namespace
}  // namespace korvel
