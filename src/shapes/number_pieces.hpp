/*
 * Declares the parameter records of the number displays and the matrix, their checks and piece
 * builders, and the Python classes built on them with shapes::declare. Each declaration takes the
 * class name, a summary, a docstring, the check, the extra members listed for the stub, then one
 * field declaration per record member. The number_fields templates let the three number classes
 * share their cx, cy, size and colour fields.
 */
#pragma once
// Number displays and bracketed tables: their checks and their pieces, as primitive records
// in drawing order. Every text piece is centred on its point.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/color.hpp"
#include "engine/error.hpp"
#include "engine/shape_record.hpp"
#include "shapes/declaration.hpp"
#include "shapes/piece.hpp"

namespace korvel {

// value is a 32-bit float, so the text shows the exact value of this float, rounded.
// check_decimal_number refuses num_decimals above 32.
struct DecimalNumberParams {
    float value, cx, cy, size;
    Color color;
    std::uint32_t num_decimals;
};
struct IntegerParams {
    std::int64_t value;
    float cx, cy, size;
    Color color;
};
// Only the denominator (not zero), the anchor and thickness (above zero) are checked; the
// numerator may be any int64.
struct FractionParams {
    std::int64_t numerator, denominator;
    float cx, cy, size;
    Color color;
    float thickness;
};
// check_matrix requires entries to hold rows lists of cols strings each, and matrix_pieces relies
// on that when it indexes them.
struct MatrixParams {
    std::uint32_t rows, cols;
    std::vector<std::vector<std::string>> entries;
    float cx, cy, cell_w, cell_h, text_size;
    Color color, bracket_color;
    float bracket_thickness, bracket_pad, bracket_lip;
};

// Each returns the first failure found; a default Status means every check passed.
Status check_decimal_number(const DecimalNumberParams& d);
Status check_integer(const IntegerParams& i);
Status check_fraction(const FractionParams& f);
// Counts and cell sizes only; the centre, text size and bracket values pass as they are.
Status check_matrix(const MatrixParams& m);

// Each runs its check first.
Result<shapes::Pieces> decimal_number_pieces(const DecimalNumberParams& d);
Result<shapes::Pieces> integer_pieces(const IntegerParams& i);
Result<shapes::Pieces> fraction_pieces(const FractionParams& f);
// Returns rows * cols + 6, computed in double so the product cannot wrap.
double matrix_piece_count(const MatrixParams& m);
// Runs no check and returns plain pieces, not a Result, so check_matrix must have passed first.
shapes::Pieces matrix_pieces(const MatrixParams& m);

// The Python classes, one declaration each.

namespace number_fields {
inline constexpr const char* kPiecesDoc = "New primitives showing the current values, checked again first.";
// Each template is instantiated once per parameter record, so the same name, member and doc serve
// every class whose record has that member. .writable() lets scripts assign the field.
template <class S>
constexpr auto cx = shapes::required("cx", &S::cx, "Centre x (scene units).").writable();
template <class S>
constexpr auto cy = shapes::required("cy", &S::cy, "Centre y (scene units).").writable();
template <class S>
constexpr auto size = shapes::required("size", &S::size, "Text height (scene units).").writable();
template <class S>
constexpr auto color = shapes::required("color", &S::color, "Text colour.").writable();
}  // namespace number_fields

// num_decimals defaults to 2. The docstring's ties-to-even matches decimal_text's rounding.
inline constexpr auto kDecimalNumber = shapes::declare<DecimalNumberParams>(
    "DecimalNumber", "A number shown with a fixed count of decimals.",
    "The value rounded to num_decimals digits (ties to even), centred on (cx, cy).", &check_decimal_number,
    std::array{shapes::Member{"pieces", "(self) -> list[Text]", number_fields::kPiecesDoc}},
    shapes::required("value", &DecimalNumberParams::value, "The number shown (a 32-bit float).").writable(),
    number_fields::cx<DecimalNumberParams>, number_fields::cy<DecimalNumberParams>, number_fields::size<DecimalNumberParams>,
    number_fields::color<DecimalNumberParams>,
    shapes::with_default("num_decimals", &DecimalNumberParams::num_decimals, 2, "Digits after the decimal point.")
        .writable());

// Every field is required, and the pieces are a single Text.
inline constexpr auto kInteger = shapes::declare<IntegerParams>(
    "Integer", "A whole number in plain decimal.", "A signed 64-bit integer centred on (cx, cy).", &check_integer,
    std::array{shapes::Member{"pieces", "(self) -> list[Text]", number_fields::kPiecesDoc}},
    shapes::required("value", &IntegerParams::value, "The number shown (signed 64-bit).").writable(),
    number_fields::cx<IntegerParams>, number_fields::cy<IntegerParams>, number_fields::size<IntegerParams>,
    number_fields::color<IntegerParams>);

// thickness defaults to 0.008 scene units. The pieces are the numerator Text, the bar Line and the
// denominator Text, in that order.
inline constexpr auto kFraction = shapes::declare<FractionParams>(
    "Fraction", "A numerator over a bar over a denominator.",
    "Two signed 64-bit integers stacked around a bar centred on (cx, cy).", &check_fraction,
    std::array{shapes::Member{"pieces", "(self) -> list[Union[Text, Line]]", number_fields::kPiecesDoc}},
    shapes::required("numerator", &FractionParams::numerator, "The number above the bar (signed 64-bit).").writable(),
    shapes::required("denominator", &FractionParams::denominator, "The number below the bar (signed 64-bit).")
        .writable(),
    number_fields::cx<FractionParams>, number_fields::cy<FractionParams>, number_fields::size<FractionParams>,
    number_fields::color<FractionParams>,
    shapes::with_default("thickness", &FractionParams::thickness, 0.008, "Bar width (scene units).").writable());

// Unlike the three number classes, no Matrix field is marked writable, and entries is hidden. When
// None, color falls back to white and bracket_color copies color.
inline constexpr auto kMatrix = shapes::declare<MatrixParams>(
    "Matrix", "A table of text entries between square brackets.",
    "rows x cols text entries (a list of rows of str) centred on (cx, cy) in square brackets; colours default to "
    "white and to the entries' colour.",
    &check_matrix,
    std::array{shapes::Member{"pieces", "(self) -> list[Union[Text, Line]]",
                              "New Text entries row by row, then the six bracket lines."}},
    shapes::required("rows", &MatrixParams::rows, "Number of rows."),
    shapes::required("cols", &MatrixParams::cols, "Number of columns."),
    shapes::required("entries", &MatrixParams::entries, "The texts, a list of rows of str.").hidden(),
    shapes::with_default("cx", &MatrixParams::cx, 0.0, "Centre x (scene units)."),
    shapes::with_default("cy", &MatrixParams::cy, 0.0, "Centre y (scene units)."),
    shapes::with_default("cell_w", &MatrixParams::cell_w, 0.18, "Width of each cell (scene units)."),
    shapes::with_default("cell_h", &MatrixParams::cell_h, 0.14, "Height of each cell (scene units)."),
    shapes::with_default("text_size", &MatrixParams::text_size, 0.07, "Entry text height (scene units)."),
    shapes::none_default("color", &MatrixParams::color, "Entry colour (white when None)."),
    shapes::none_copies("bracket_color", &MatrixParams::bracket_color, &MatrixParams::color,
                        "Bracket colour (the entries' colour when None)."),
    shapes::with_default("bracket_thickness", &MatrixParams::bracket_thickness, 0.012, "Bracket line width (scene units)."),
    shapes::with_default("bracket_pad", &MatrixParams::bracket_pad, 0.04,
                         "Gap between the entries and the brackets (scene units)."),
    shapes::with_default("bracket_lip", &MatrixParams::bracket_lip, 0.04,
                         "Length of the brackets' top and bottom strokes (scene units)."));

// A text piece centred on (cx, cy).
prim::Text centred_text(float cx, float cy, float size, const Color& color, std::string content);

}  // namespace korvel
