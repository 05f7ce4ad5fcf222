/*
 * Validates the parameters of number displays and bracketed tables and turns them into primitive
 * pieces. The decimal, integer and fraction builders each run their check and pass its error on as
 * an unexpected Result. matrix_pieces runs no check, so check_matrix must pass before it is
 * called, since it reads entries[r][c] for every row and column.
 */
#include "shapes/number_pieces.hpp"

#include "engine/checks.hpp"
#include "shapes/number_text.hpp"

namespace korvel {

namespace {

// A number display's anchor and size: "{cls}.cx", "{cls}.cy" finite, "{cls}.size" > 0.
Status check_anchor(std::string_view cls, float cx, float cy, float size) {
    // Field names are built by concatenation, so "Fraction" gives "Fraction.cx".
    const std::string c(cls);
    if (auto s = check_finite(cx, c + ".cx"); !s) return s;
    if (auto s = check_finite(cy, c + ".cy"); !s) return s;
    return check_positive(size, c + ".size");
}

}  // namespace

prim::Text centred_text(float cx, float cy, float size, const Color& color, std::string content) {
    return prim::Text{cx, cy, size, color, std::move(content), static_cast<std::uint8_t>(Anchor::Center)};
}

Status check_decimal_number(const DecimalNumberParams& d) {
    if (auto s = check_finite(d.value, "DecimalNumber.value"); !s) return s;
    if (auto s = check_anchor("DecimalNumber", d.cx, d.cy, d.size); !s) return s;
    // decimal_text's 128-byte buffer holds 39 integer digits, the point and at most 32 decimals,
    // so larger counts are refused here.
    if (d.num_decimals > 32) return value_error("DecimalNumber.num_decimals must be <= 32");
    return {};
}

Status check_integer(const IntegerParams& i) { return check_anchor("Integer", i.cx, i.cy, i.size); }

Status check_fraction(const FractionParams& f) {
    // This is checked first, so a zero denominator is the error reported even when the anchor is
    // also bad.
    if (f.denominator == 0) return value_error("Fraction: denominator must not be zero");
    if (auto s = check_anchor("Fraction", f.cx, f.cy, f.size); !s) return s;
    return check_positive(f.thickness, "Fraction.thickness");
}

Status check_matrix(const MatrixParams& m) {
    if (m.rows == 0 || m.cols == 0) return value_error("Matrix: rows and cols must be >= 1");
    // NaN sizes are not caught here: they reach the pieces as they are.
    if (m.cell_w <= 0.0f || m.cell_h <= 0.0f) return value_error("Matrix: cell_w and cell_h must be > 0");
    if (m.entries.size() != m.rows) {
        return value_error("Matrix: entries has " + std::to_string(m.entries.size()) + " rows, expected " +
                           std::to_string(m.rows));
    }
    // For example, rows 2 and cols 3 with a second row of two strings reports "entries[1] has 2
    // cols, expected 3".
    for (std::size_t r = 0; r < m.entries.size(); ++r) {
        if (m.entries[r].size() != m.cols) {
            return value_error("Matrix: entries[" + std::to_string(r) + "] has " +
                               std::to_string(m.entries[r].size()) + " cols, expected " + std::to_string(m.cols));
        }
    }
    return {};
}

Result<shapes::Pieces> decimal_number_pieces(const DecimalNumberParams& d) {
    if (auto s = check_decimal_number(d); !s) return std::unexpected(s.error());
    return shapes::Pieces{centred_text(d.cx, d.cy, d.size, d.color, decimal_text(d.value, d.num_decimals))};
}

Result<shapes::Pieces> integer_pieces(const IntegerParams& i) {
    if (auto s = check_integer(i); !s) return std::unexpected(s.error());
    return shapes::Pieces{centred_text(i.cx, i.cy, i.size, i.color, integer_text(i.value))};
}

Result<shapes::Pieces> fraction_pieces(const FractionParams& f) {
    if (auto s = check_fraction(f); !s) return std::unexpected(s.error());
    const float s = f.size;
    // Y grows upwards. The numerator sits 0.6 size above the bar, the denominator sits 0.6 size
    // below it, and the bar spans 1.4 size. With size 0.1 and cy 0, the texts sit at y 0.06 and
    // -0.06.
    const float offset = 0.6f * s;
    const float half_bar = 0.7f * s;
    return shapes::Pieces{
        centred_text(f.cx, f.cy + offset, s, f.color, integer_text(f.numerator)),
        prim::Line{f.cx - half_bar, f.cy, f.cx + half_bar, f.cy, f.thickness, f.color},
        centred_text(f.cx, f.cy - offset, s, f.color, integer_text(f.denominator)),
    };
}

// The count is one text per cell plus three lines per bracket. The product is taken in double, so
// 65536 by 65536 does not wrap as a 32-bit product would.
double matrix_piece_count(const MatrixParams& m) { return static_cast<double>(m.rows) * m.cols + 6.0; }

shapes::Pieces matrix_pieces(const MatrixParams& m) {
    shapes::Pieces pieces;
    pieces.reserve(static_cast<std::size_t>(matrix_piece_count(m)));
    // Cells are spread evenly around the centre. With 3 columns the offsets are -1, 0 and 1 cells;
    // with 2 columns they are -0.5 and 0.5. Row 0 is the top row.
    const float mid_col = (static_cast<float>(m.cols) - 1.0f) / 2.0f;
    const float mid_row = (static_cast<float>(m.rows) - 1.0f) / 2.0f;
    for (std::uint32_t r = 0; r < m.rows; ++r) {
        for (std::uint32_t c = 0; c < m.cols; ++c) {
            const float x = m.cx + (static_cast<float>(c) - mid_col) * m.cell_w;
            const float y = m.cy + (mid_row - static_cast<float>(r)) * m.cell_h;
            pieces.push_back(centred_text(x, y, m.text_size, m.color, m.entries[r][c]));
        }
    }
    // The pad widens the brackets sideways only, and they span exactly the rows' height. For
    // example, 3 columns of 0.18 with pad 0.04 give hw 0.31.
    const float hw = static_cast<float>(m.cols) * m.cell_w / 2.0f + m.bracket_pad;
    const float hh = static_cast<float>(m.rows) * m.cell_h / 2.0f;
    const float lip = m.bracket_lip;
    const float top = m.cy + hh;
    const float bottom = m.cy - hh;
    auto bracket_line = [&](float x1, float y1, float x2, float y2) {
        pieces.push_back(prim::Line{x1, y1, x2, y2, m.bracket_thickness, m.bracket_color});
    };
    for (const float side : {-1.0f, 1.0f}) {
        const float x = m.cx + side * hw;
        // The lips point inwards: the left bracket's lips run right and the right bracket's run
        // left. Each bracket is drawn as its upright, then its top stroke, then its bottom stroke.
        const float lip_x = x - side * lip;
        bracket_line(x, bottom, x, top);
        bracket_line(x, top, lip_x, top);
        bracket_line(x, bottom, lip_x, bottom);
    }
    return pieces;
}

}  // namespace korvel
