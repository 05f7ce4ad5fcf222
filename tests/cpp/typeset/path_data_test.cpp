/*
 * Checks the SVG path-data parser by turning its commands into compact text with test::describe.
 * In that text every command is absolute and only M, L, C, Q and Z appear, so relative forms, H,
 * V, S and T must come out already resolved. The cases cover implicit repeats, reflected control
 * points, letters given no numbers, and each error message.
 */
#include <gtest/gtest.h>

#include <string>

#include "typeset/path_data.hpp"
#include "typeset_test_support.hpp"

namespace korvel {
namespace {

// Returns either the described commands or "error: " plus the parser's message, so one string
// comparison covers both outcomes.
std::string parsed(std::string_view d) {
    const auto commands = parse_path_data(d);
    return commands ? test::describe(*commands) : "error: " + commands.error();
}

struct PathCase {
    std::string_view d;
    std::string_view expected;
};

void expect_cases(std::initializer_list<PathCase> cases) {
    for (const PathCase& c : cases) EXPECT_EQ(parsed(c.d), c.expected) << "d: " << c.d;
}

// After m, extra pairs are relative line-tos, so "m 1 1 2 2 3 3" goes 1,1 then 3,3 then 6,6. H and
// V repeat the same way, and a lone L with no earlier move is kept as it is.
TEST(PathData, LinesMovesAndClose) {
    expect_cases({
        {"M 0 0 L 1 0 1 1 z", "M0,0 L1,0 L1,1 Z"},
        {"M 0 0 1 0 1 1", "M0,0 L1,0 L1,1"},
        {"m 1 1 2 2", "M1,1 L3,3"},
        {"m 1 1 2 2 3 3", "M1,1 L3,3 L6,6"},
        {"M 0 0 M 1 1", "M0,0 M1,1"},
        {"M 1 1 l 1 0 v 2 h -3 z", "M1,1 L2,1 L2,3 L-1,3 Z"},
        {"M 0 0 h 1 1", "M0,0 L1,0 L2,0"},
        {"M 0 0 h 1 1 V 5", "M0,0 L1,0 L2,0 L2,5"},
        {"M 0 0 H 1 2", "M0,0 L1,0 L2,0"},
        {"M 1 1 v 1 1", "M1,1 L1,2 L1,3"},
        {"M 1 1 L 5 5 Z l 1 1", "M1,1 L5,5 Z L2,2"},   // after a close the current point is the subpath start
        {"M 1 1 m 1 1 z l 1 1", "M1,1 M2,2 Z L3,3"},
        {"L 1 1", "L1,1"},
        {"M0,0L1-2", "M0,0 L1,-2"},
        {"M1e-2,3", "M0.01,3"},
        {"", ""},
    });
}

// S reflects the previous cubic's second control point about the current point: after C 1 1 2 1 3
// 0, the new first control is (2·3−2, 2·0−1) = (4, −1). T does the same for quadratics. With no
// previous segment of the same family, the reflected point is just the current point, so "M 0 0 S
// 1 1 2 0" gives C0,0.
TEST(PathData, CurvesAndReflections) {
    expect_cases({
        {"M 0 0 C 1 1 2 1 3 0", "M0,0 C1,1 2,1 3,0"},
        {"M 0 0 C 1 1 2 1 3 0 S 5 -1 6 0", "M0,0 C1,1 2,1 3,0 C4,-1 5,-1 6,0"},
        {"M 0 0 C 1 1 2 1 3 0 S 5 -1 6 0 S 8 1 9 0", "M0,0 C1,1 2,1 3,0 C4,-1 5,-1 6,0 C7,1 8,1 9,0"},
        {"M 0 0 S 1 1 2 0", "M0,0 C0,0 1,1 2,0"},
        {"M 1 1 c 1 1 2 1 3 0 s 2 -1 3 0", "M1,1 C2,2 3,2 4,1 C5,0 6,0 7,1"},
        {"M 0 0 Q 1 1 2 0 T 4 0", "M0,0 Q1,1 2,0 Q3,-1 4,0"},
        {"M 0 0 Q 1 1 2 0 T 4 0 T 6 0", "M0,0 Q1,1 2,0 Q3,-1 4,0 Q5,1 6,0"},
        {"M 1 1 q 1 1 2 0 t 2 0", "M1,1 Q2,2 3,1 Q4,0 5,1"},
        {"M 0 0 T 2 0", "M0,0 Q0,0 2,0"},
        // The reflection needs a previous segment of the same family.
        {"M 0 0 Q 1 1 2 0 S 3 1 4 0", "M0,0 Q1,1 2,0 C2,0 3,1 4,0"},
        {"M 0 0 C 1 1 2 1 3 0 T 5 0", "M0,0 C1,1 2,1 3,0 Q3,0 5,0"},
        {"M 0 0 C 1 1 2 1 3 0 L 4 0 S 5 1 6 0", "M0,0 C1,1 2,1 3,0 L4,0 C4,0 5,1 6,0"},
        {"M 0 0 C 1 1 2 1 3 0 Z S 1 1 2 2", "M0,0 C1,1 2,1 3,0 Z C0,0 1,1 2,2"},
        // A letter without numbers changes nothing, not even the reflection state.
        {"M 0 0 C 1 1 2 1 3 0 L S 5 -1 6 0", "M0,0 C1,1 2,1 3,0 C4,-1 5,-1 6,0"},
    });
}

// A dangling L, M, H, v or T is dropped silently, even at the end. C, c, S and q report their
// count error only when nothing follows them; when another letter follows, they are skipped.
TEST(PathData, LettersWithoutNumbers) {
    expect_cases({
        {"M 0 0 L", "M0,0"},
        {"M 0 0 M", "M0,0"},
        {"M 0 0 H", "M0,0"},
        {"M 0 0 v", "M0,0"},
        {"M 0 0 T", "M0,0"},
        {"M 0 0 C L 1 1", "M0,0 L1,1"},
        {"M 0 0 S Q z", "M0,0 Z"},
        {"M 0 0 C", "error: expected six numbers"},
        {"M 0 0 c", "error: expected six numbers"},
        {"M 0 0 S", "error: expected four numbers"},
        {"M 0 0 q", "error: expected four numbers"},
    });
}

// Numbers left over after a command whose count they cannot fill are errors, and numbers after Z
// have no command to repeat. The tokenizer reads the whole string first, so an invalid number is
// reported even after an unsupported A.
TEST(PathData, Errors) {
    expect_cases({
        {"M 0 0 Z 1 1", "error: path data started without command"},
        {"1 1 L 2 2", "error: path data started without command"},
        {"M 0 0 L 1", "error: expected coordinate pair"},
        {"M 1", "error: expected coordinate pair"},
        {"M 0 0 T 1 L 2 2", "error: expected coordinate pair"},
        {"M 0 0 C 1 2 3", "error: expected six numbers"},
        {"M 0 0 C 1 1 2 1 3 0 4", "error: expected six numbers"},
        {"M 0 0 Q 1 2 3 L 1 1", "error: expected four numbers"},
        {"M 0 0 S 1 2 3 4 5", "error: expected four numbers"},
        {"M 0 0 A 1 1 0 0 1 2 2", "error: unsupported SVG path command 'A'"},
        {"M 0 0 a 1 1 0 0 1 2 2", "error: unsupported SVG path command 'a'"},
        {"M 0 0 x", "error: unsupported SVG path command 'x'"},
        {"M0.5.5", "error: invalid number '0.5.5'"},
        {"M 0 0 A 1 %", "error: invalid number '%'"},  // numbers are read before commands run
    });
}

}  // namespace
}  // namespace korvel
