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

struct DecimalNumberSpec {
    float value, cx, cy, size;
    Color color;
    std::uint32_t num_decimals;
};
struct IntegerSpec {
    std::int64_t value;
    float cx, cy, size;
    Color color;
};
struct FractionSpec {
    std::int64_t numerator, denominator;
    float cx, cy, size;
    Color color;
    float thickness;
};
struct MatrixSpec {
    std::uint32_t rows, cols;
    std::vector<std::vector<std::string>> entries;
    float cx, cy, cell_w, cell_h, text_size;
    Color color, bracket_color;
    float bracket_thickness, bracket_pad, bracket_lip;
};

Status check_decimal_number(const DecimalNumberSpec& d);
Status check_integer(const IntegerSpec& i);
Status check_fraction(const FractionSpec& f);
// Counts and cell sizes only; the centre, text size and bracket values pass as they are.
Status check_matrix(const MatrixSpec& m);

// Each runs its check first.
Result<shapes::Pieces> decimal_number_pieces(const DecimalNumberSpec& d);
Result<shapes::Pieces> integer_pieces(const IntegerSpec& i);
Result<shapes::Pieces> fraction_pieces(const FractionSpec& f);
double matrix_piece_count(const MatrixSpec& m);
shapes::Pieces matrix_pieces(const MatrixSpec& m);

// The Python classes, one declaration each.

namespace number_fields {
inline constexpr const char* kPiecesDoc = "New primitives showing the current values, checked again first.";
template <class S>
constexpr auto cx = shapes::required("cx", &S::cx, "Centre x (scene units).").writable();
template <class S>
constexpr auto cy = shapes::required("cy", &S::cy, "Centre y (scene units).").writable();
template <class S>
constexpr auto size = shapes::required("size", &S::size, "Text height (scene units).").writable();
template <class S>
constexpr auto color = shapes::required("color", &S::color, "Text colour.").writable();
}  // namespace number_fields

inline constexpr auto kDecimalNumber = shapes::declare<DecimalNumberSpec>(
    "DecimalNumber", "A number shown with a fixed count of decimals.",
    "The value rounded to num_decimals digits (ties to even), centred on (cx, cy).", &check_decimal_number,
    std::array{shapes::Member{"pieces", "(self) -> list[Text]", number_fields::kPiecesDoc}},
    shapes::required("value", &DecimalNumberSpec::value, "The number shown (a 32-bit float).").writable(),
    number_fields::cx<DecimalNumberSpec>, number_fields::cy<DecimalNumberSpec>, number_fields::size<DecimalNumberSpec>,
    number_fields::color<DecimalNumberSpec>,
    shapes::with_default("num_decimals", &DecimalNumberSpec::num_decimals, 2, "Digits after the decimal point.")
        .writable());

inline constexpr auto kInteger = shapes::declare<IntegerSpec>(
    "Integer", "A whole number in plain decimal.", "A signed 64-bit integer centred on (cx, cy).", &check_integer,
    std::array{shapes::Member{"pieces", "(self) -> list[Text]", number_fields::kPiecesDoc}},
    shapes::required("value", &IntegerSpec::value, "The number shown (signed 64-bit).").writable(),
    number_fields::cx<IntegerSpec>, number_fields::cy<IntegerSpec>, number_fields::size<IntegerSpec>,
    number_fields::color<IntegerSpec>);

inline constexpr auto kFraction = shapes::declare<FractionSpec>(
    "Fraction", "A numerator over a bar over a denominator.",
    "Two signed 64-bit integers stacked around a bar centred on (cx, cy).", &check_fraction,
    std::array{shapes::Member{"pieces", "(self) -> list[Union[Text, Line]]", number_fields::kPiecesDoc}},
    shapes::required("numerator", &FractionSpec::numerator, "The number above the bar (signed 64-bit).").writable(),
    shapes::required("denominator", &FractionSpec::denominator, "The number below the bar (signed 64-bit).")
        .writable(),
    number_fields::cx<FractionSpec>, number_fields::cy<FractionSpec>, number_fields::size<FractionSpec>,
    number_fields::color<FractionSpec>,
    shapes::with_default("thickness", &FractionSpec::thickness, 0.008, "Bar width (scene units).").writable());

inline constexpr auto kMatrix = shapes::declare<MatrixSpec>(
    "Matrix", "A table of text entries between square brackets.",
    "rows x cols text entries (a list of rows of str) centred on (cx, cy) in square brackets; colours default to "
    "white and to the entries' colour.",
    &check_matrix,
    std::array{shapes::Member{"pieces", "(self) -> list[Union[Text, Line]]",
                              "New Text entries row by row, then the six bracket lines."}},
    shapes::required("rows", &MatrixSpec::rows, "Number of rows."),
    shapes::required("cols", &MatrixSpec::cols, "Number of columns."),
    shapes::required("entries", &MatrixSpec::entries, "The texts, a list of rows of str.").hidden(),
    shapes::with_default("cx", &MatrixSpec::cx, 0.0, "Centre x (scene units)."),
    shapes::with_default("cy", &MatrixSpec::cy, 0.0, "Centre y (scene units)."),
    shapes::with_default("cell_w", &MatrixSpec::cell_w, 0.18, "Width of each cell (scene units)."),
    shapes::with_default("cell_h", &MatrixSpec::cell_h, 0.14, "Height of each cell (scene units)."),
    shapes::with_default("text_size", &MatrixSpec::text_size, 0.07, "Entry text height (scene units)."),
    shapes::none_default("color", &MatrixSpec::color, "Entry colour (white when None)."),
    shapes::none_copies("bracket_color", &MatrixSpec::bracket_color, &MatrixSpec::color,
                        "Bracket colour (the entries' colour when None)."),
    shapes::with_default("bracket_thickness", &MatrixSpec::bracket_thickness, 0.012, "Bracket line width (scene units)."),
    shapes::with_default("bracket_pad", &MatrixSpec::bracket_pad, 0.04,
                         "Gap between the entries and the brackets (scene units)."),
    shapes::with_default("bracket_lip", &MatrixSpec::bracket_lip, 0.04,
                         "Length of the brackets' top and bottom strokes (scene units)."));

// A text piece centred on (cx, cy).
prim::Text centred_text(float cx, float cy, float size, const Color& color, std::string content);

}  // namespace korvel
