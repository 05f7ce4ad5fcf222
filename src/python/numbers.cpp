/*
 * Registers the number classes. Each is a PyComposite over its own params struct, with pieces()
 * backed by the matching shapes builder; only Matrix also registers a piece count, so an oversized
 * table can be refused before any piece is built.
 */
#include "python/numbers.hpp"

#include "python/composite_shape.hpp"
#include "python/declared_class.hpp"
#include "shapes/number_pieces.hpp"

namespace korvel::py_bind {

void bind_decimal_number(py::module_& m) {
    auto cls = declared_class<kDecimalNumber, PyComposite<DecimalNumberParams, 0>>(m);
    def_declared_pieces<kDecimalNumber>(cls, &decimal_number_pieces);
}

void bind_integer(py::module_& m) {
    auto cls = declared_class<kInteger, PyComposite<IntegerParams, 0>>(m);
    def_declared_pieces<kInteger>(cls, &integer_pieces);
}

void bind_fraction(py::module_& m) {
    auto cls = declared_class<kFraction, PyComposite<FractionParams, 0>>(m);
    def_declared_pieces<kFraction>(cls, &fraction_pieces);
}

void bind_matrix(py::module_& m) {
    auto cls = declared_class<kMatrix, PyComposite<MatrixParams, 0>>(m);
    def_piece_count<matrix_piece_count>(cls);
    def_declared_pieces<kMatrix>(cls, &matrix_pieces);
}

}  // namespace korvel::py_bind
