#include "typeset/tex_log.hpp"

#include <gtest/gtest.h>

namespace korvel {
namespace {

TEST(TexLog, ErrorLinesFromStandardOutput) {
    const struct {
        std::string_view output;
        std::string_view expected;
    } cases[] = {
        {"This is pdfTeX\n(./formula.tex\n! Undefined control sequence.\n<recently read> \\undefinedmacro \n"
         "                                \nl.6 $\\undefinedmacro\n                     x$\n",
         "! Undefined control sequence.\nl.6 $\\undefinedmacro"},
        // No context line after the error: the "!" line alone.
        {"! File ended while scanning use of \\frac .\n<inserted text> \n                \\par \n<*> formula.tex\n",
         "! File ended while scanning use of \\frac ."},
        // Only the first error counts, with the first context line after it; earlier ones are not context.
        {"l.1 before\n! First.\nl.x not a line number\nl.12 \\first\n! Second.\nl.13 \\second\n", "! First.\nl.12 \\first"},
        {"  ! indented is no error\nl.6 x\n", ""},
        {"no error at all\n", ""},
        {"", ""},
        {"!   \n", "!"},
    };
    for (const auto& c : cases) EXPECT_EQ(tex_error_lines(c.output), c.expected) << c.output;
}

}  // namespace
}  // namespace korvel
