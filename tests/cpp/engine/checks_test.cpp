/*
 * Tests the field checks and the message texts they produce, plus two text helpers that messages
 * rely on. Each check returns a Status, and message_of turns a failure into its text so tests can
 * compare messages exactly. The cases fix which field is checked first, the bounds of each range,
 * and how quoted escapes strings and how shortest_float_text prints floats.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/checks.hpp"
#include "engine/messages.hpp"

namespace korvel {
namespace {

std::string message_of(const Status& s) { return s ? std::string() : s.error().message; }

TEST(Checks, FieldTemplates) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(message_of(check_circle({0, nan, 1, kWhite})), "Circle.y must be finite");
    EXPECT_EQ(message_of(check_circle({0, 0, 0, kWhite})), "Circle.radius must be a finite value > 0");
    // A positive subnormal radius passes; the rule is only finite and > 0.
    EXPECT_TRUE(check_circle({0, 0, 1e-40f, kWhite}));
    // Both r = 2 and g = -1 are bad, and the first field checked, r, is the one reported.
    EXPECT_EQ(message_of(check_color({2, -1, 0, 0})), "Color.r must be a finite value in [0, 1]");
    // The next float above 1 fails, so 1 itself is the inclusive upper bound.
    EXPECT_EQ(message_of(check_color({1, 0, 0, std::nextafter(1.0f, 2.0f)})), "Color.a must be a finite value in [0, 1]");
}

TEST(Checks, LineEndPointsMustDiffer) {
    EXPECT_EQ(message_of(check_line({0, 0, 0, 0, 0.01f, kWhite})), "Line: start and end must differ");
    // End points 1e-6 apart count as the same point while 1e-5 apart do not, so equality is tested
    // with a tolerance.
    EXPECT_EQ(message_of(check_line({0, 0, 0, 1e-6f, 0.01f, kWhite})), "Line: start and end must differ");
    EXPECT_TRUE(check_line({0, 0, 0, 1e-5f, 0.01f, kWhite}));
    EXPECT_EQ(message_of(check_line({0, 0, 1, 0, -1, kWhite})), "Line.thickness must be a finite value > 0");
}

TEST(Checks, PolygonAndStrokedPathOrder) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<Point> two{{0, 0}, {1, 0}};
    std::vector<Point> bad{{0, 0}, {1, 0}, {0, nan}};
    // The vertex count is checked before any vertex value, and the bad vertex is named by its
    // index and coordinate.
    EXPECT_EQ(message_of(check_polygon(two)), "Polygon: points must contain at least 3 vertices");
    EXPECT_EQ(message_of(check_polygon(bad)), "Polygon.points[2].y must be finite");
    std::vector<Point> one{{0, 0}};
    // A single point with a bad thickness reports the thickness, so thickness is checked before
    // the point count.
    EXPECT_EQ(message_of(check_stroked_points(one, -1)), "StrokedPath.thickness must be a finite value > 0");
    EXPECT_EQ(message_of(check_stroked_points(one, 0.01f)), "StrokedPath: points must contain at least two points");
    EXPECT_EQ(message_of(check_stroked_points(bad, 0.01f)), "StrokedPath.points[2].y must be finite");

    prim::StrokedPath path{{PathCommand::move_to(0, 0), PathCommand::quad_to(nan, 0, 1, 1)}, kWhite, 0.1f};
    EXPECT_EQ(message_of(check_stroked_path(path)), "StrokedPath.commands[1].ctrl.x must be finite");
    path.commands = {PathCommand::line_to(0, 0), PathCommand::line_to(1, 1)};
    EXPECT_EQ(message_of(check_stroked_path(path)), "StrokedPath: commands must start with a move_to point");
    path.commands = {PathCommand::move_to(0, 0)};
    EXPECT_EQ(message_of(check_stroked_path(path)), "StrokedPath: commands must contain at least one segment");
    path.commands = {PathCommand::move_to(0, 0), PathCommand::line_to(1, nan)};
    EXPECT_EQ(message_of(check_stroked_path(path)), "StrokedPath.commands[1].line_to.y must be finite");
}

TEST(Messages, QuotedEscapes) {
    EXPECT_EQ(quoted("Pixel"), "\"Pixel\"");
    EXPECT_EQ(quoted("a\"b\\c\n\t"), "\"a\\\"b\\\\c\\n\\t\"");
    EXPECT_EQ(quoted(std::string_view("\x01", 1)), "\"\\u{1}\"");
}

}  // namespace
}  // namespace korvel

#include "engine/float_text.hpp"

namespace korvel {
namespace {

// Each value prints with as few digits as still read back as the same float, written out in full
// with no exponent; 16777217 is not a float and rounds to 16777216, and -0 keeps its sign.
TEST(FloatText, ShortestRoundTripWithoutExponent) {
    const std::pair<float, const char*> cases[] = {
        {1.0f, "1"}, {0.5f, "0.5"}, {0.1f, "0.1"}, {0.02f, "0.02"}, {-0.0f, "-0"},
        {1e-7f, "0.0000001"}, {3e9f, "3000000000"}, {16777217.0f, "16777216"}, {0.0f, "0"},
        {123.456f, "123.456"}, {3.4028235e38f, "340282350000000000000000000000000000000"},
        {1e-45f, "0.000000000000000000000000000000000000000000001"}, {-2.5f, "-2.5"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(shortest_float_text(value), text) << value;
}

}  // namespace
}  // namespace korvel
