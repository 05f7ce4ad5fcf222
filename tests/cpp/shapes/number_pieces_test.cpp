/*
 * Tests number formatting and the pieces built for DecimalNumber, Integer, Fraction and Matrix.
 * The validators report only the first failing rule in a fixed order, each returned as a Status
 * whose message is compared as an exact string. The builders return pieces indexed by position:
 * Text for numbers and cells, Line for bars and brackets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "shapes/number_pieces.hpp"
#include "shapes/number_text.hpp"

namespace korvel {
namespace {

// Rounding works on the float's exact binary value. Exact halves like 0.125, 2.5 and -2.5 go to
// the even digit, while 1.005f, stored just below 1.005, rounds down.
TEST(NumberText, CorrectlyRoundedFromTheExactFloatWithTiesToEven) {
    struct Case {
        float value;
        std::uint32_t decimals;
        const char* text;
    };
    const Case cases[] = {
        {3.14159f, 2, "3.14"}, {3.14159f, 0, "3"},   {1.005f, 2, "1.00"},  // 1.005f is just below 1.005
        {0.125f, 2, "0.12"},   {0.375f, 2, "0.38"},  {2.5f, 0, "2"},      {3.5f, 0, "4"},
        {0.5f, 0, "0"},        {-2.5f, 0, "-2"},     {-0.001f, 2, "-0.00"}, {0.0f, 3, "0.000"},
        {-0.0f, 1, "0.0"},     {0.1f, 10, "0.1000000015"},
        {1e30f, 0, "1000000015047466219876688855040"},
    };
    for (const Case& c : cases) EXPECT_EQ(decimal_text(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
    // The largest float has 39 integer digits, then the point and 32 decimals, the maximum
    // num_decimals allows.
    EXPECT_EQ(decimal_text(std::numeric_limits<float>::max(), 32).size(), 39u + 1u + 32u);
    EXPECT_EQ(integer_text(-42), "-42");
    // The most negative int64 is formatted without overflowing its negation.
    EXPECT_EQ(integer_text(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

// Success maps to an empty string, so passing cases compare against "".
std::string message_of(const Status& s) { return s ? std::string() : s.error().message; }

const prim::Text& text_at(const shapes::Pieces& pieces, std::size_t i) {
    return std::get<prim::Text>(pieces.at(i));
}
const prim::Line& line_at(const shapes::Pieces& pieces, std::size_t i) {
    return std::get<prim::Line>(pieces.at(i));
}

// Each case sets the field under test invalid and everything after it valid or equally bad, so the
// message shows which check runs first.
TEST(NumberPieces, ChecksInOrder) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        Status status;
        const char* message;
    };
    const Case cases[] = {
        {check_decimal_number({nan, nan, 0, 0, kWhite, 40}), "DecimalNumber.value must be finite"},
        {check_decimal_number({1, inf, nan, 0, kWhite, 40}), "DecimalNumber.cx must be finite"},
        {check_decimal_number({1, 0, nan, 0, kWhite, 40}), "DecimalNumber.cy must be finite"},
        {check_decimal_number({1, 0, 0, 0, kWhite, 40}), "DecimalNumber.size must be a finite value > 0"},
        {check_decimal_number({1, 0, 0, 1, kWhite, 33}), "DecimalNumber.num_decimals must be <= 32"},
        {check_decimal_number({1, 0, 0, 1, kWhite, 32}), ""},
        {check_integer({5, nan, nan, 0, kWhite}), "Integer.cx must be finite"},
        {check_integer({5, 0, nan, 0, kWhite}), "Integer.cy must be finite"},
        {check_integer({5, 0, 0, 0, kWhite}), "Integer.size must be a finite value > 0"},
        {check_fraction({1, 0, nan, 0, 0, kWhite, 0}), "Fraction: denominator must not be zero"},
        {check_fraction({1, 2, nan, 0, 0, kWhite, 0}), "Fraction.cx must be finite"},
        {check_fraction({1, 2, 0, inf, 0, kWhite, 0}), "Fraction.cy must be finite"},
        {check_fraction({1, 2, 0, 0, -1, kWhite, 0}), "Fraction.size must be a finite value > 0"},
        {check_fraction({1, 2, 0, 0, 1, kWhite, 0}), "Fraction.thickness must be a finite value > 0"},
        {check_matrix({0, 2, {}, 0, 0, 0, 0, 0, kWhite, kWhite, 0, 0, 0}), "Matrix: rows and cols must be >= 1"},
        {check_matrix({1, 1, {}, 0, 0, 0.1f, -0.0f, 0, kWhite, kWhite, 0, 0, 0}), "Matrix: cell_w and cell_h must be > 0"},
        {check_matrix({1, 1, {}, 0, 0, nan, 0.1f, 0, kWhite, kWhite, 0, 0, 0}), "Matrix: entries has 0 rows, expected 1"},
        {check_matrix({3, 2, {{"1", "2"}}, 0, 0, 1, 1, 0, kWhite, kWhite, 0, 0, 0}),
         "Matrix: entries has 1 rows, expected 3"},
        {check_matrix({2, 2, {{"1", "2"}, {"3"}}, 0, 0, 1, 1, 0, kWhite, kWhite, 0, 0, 0}),
         "Matrix: entries[1] has 1 cols, expected 2"},
        {check_matrix({2, 2, {{"1"}, {"3"}}, nan, nan, 1, 1, nan, kWhite, kWhite, nan, nan, nan}),
         "Matrix: entries[0] has 1 cols, expected 2"},
    };
    for (const Case& c : cases) EXPECT_EQ(message_of(c.status), c.message);
}

TEST(NumberPieces, FractionStacksNumeratorBarDenominator) {
    const auto pieces = fraction_pieces({3, -4, 0, 0, 0.1f, kRed, 0.008f});
    ASSERT_TRUE(pieces);
    ASSERT_EQ(pieces->size(), 3u);
    EXPECT_EQ(text_at(*pieces, 0).content, "3");
    // With size 0.1 the numerator sits 0.06 above cy and the denominator 0.06 below. The bar spans
    // ±0.07 on y = cy.
    EXPECT_FLOAT_EQ(text_at(*pieces, 0).cy, 0.06f);
    EXPECT_EQ(text_at(*pieces, 0).origin, static_cast<std::uint8_t>(Anchor::Center));
    const prim::Line& bar = line_at(*pieces, 1);
    EXPECT_FLOAT_EQ(bar.x1, -0.07f);
    EXPECT_FLOAT_EQ(bar.x2, 0.07f);
    EXPECT_EQ(bar.y1, 0.0f);
    EXPECT_EQ(bar.thickness, 0.008f);
    EXPECT_EQ(text_at(*pieces, 2).content, "-4");
    EXPECT_FLOAT_EQ(text_at(*pieces, 2).cy, -0.06f);
    // A zero denominator makes the builder fail instead of returning pieces.
    EXPECT_FALSE(fraction_pieces({3, 0, 0, 0, 0.1f, kRed, 0.008f}));
}

TEST(NumberPieces, MatrixCellsThenBrackets) {
    const Color blue{0, 0, 1, 1};
    const MatrixParams params{2, 3, {{"a", "b", "c"}, {"d", "e", "f"}}, 1, 0, 0.18f, 0.14f, 0.07f, kWhite, blue,
                          0.012f, 0.04f, 0.04f};
    const auto pieces = matrix_pieces(params);
    // The six cells come first, row-major, then six bracket lines, so 12 pieces in all.
    ASSERT_EQ(pieces.size(), 12u);
    // Three columns of width 0.18 centred on cx 1 give 0.82, 1.0, 1.18. Two rows of height 0.14
    // around cy 0 give ±0.07.
    const float xs[] = {0.82f, 1.0f, 1.18f};
    for (std::size_t i = 0; i < 6; ++i) {
        const prim::Text& t = text_at(pieces, i);
        EXPECT_EQ(t.content, std::string(1, static_cast<char>('a' + i)));
        EXPECT_FLOAT_EQ(t.cx, xs[i % 3]);
        EXPECT_FLOAT_EQ(t.cy, i < 3 ? 0.07f : -0.07f);
        EXPECT_EQ(t.size, 0.07f);
    }
    // hw = 3 * 0.18 / 2 + 0.04 = 0.31, hh = 0.14.
    struct Expected {
        float x1, y1, x2, y2;
    };
    // Each bracket is a vertical at cx ± 0.31 plus top and bottom ticks 0.04 long pointing inward.
    const Expected lines[] = {
        {0.69f, -0.14f, 0.69f, 0.14f}, {0.69f, 0.14f, 0.73f, 0.14f}, {0.69f, -0.14f, 0.73f, -0.14f},
        {1.31f, -0.14f, 1.31f, 0.14f}, {1.31f, 0.14f, 1.27f, 0.14f}, {1.31f, -0.14f, 1.27f, -0.14f},
    };
    for (std::size_t i = 0; i < 6; ++i) {
        const prim::Line& l = line_at(pieces, 6 + i);
        EXPECT_NEAR(l.x1, lines[i].x1, 1e-6f);
        EXPECT_NEAR(l.y1, lines[i].y1, 1e-6f);
        EXPECT_NEAR(l.x2, lines[i].x2, 1e-6f);
        EXPECT_NEAR(l.y2, lines[i].y2, 1e-6f);
        EXPECT_EQ(l.thickness, 0.012f);
        // Bracket lines take the second colour (blue) and the given thickness.
        EXPECT_EQ(l.color.b, 1.0f);
        EXPECT_EQ(l.color.r, 0.0f);
    }
}

}  // namespace
}  // namespace korvel
