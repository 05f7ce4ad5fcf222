#pragma once
// Number displays and bracketed tables: their checks and their pieces, as primitive records
// in drawing order. Every text piece is centred on its point.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/color.hpp"
#include "engine/error.hpp"
#include "engine/shape_record.hpp"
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

// A text piece centred on (cx, cy).
prim::Text centred_text(float cx, float cy, float size, const Color& color, std::string content);

}  // namespace korvel
