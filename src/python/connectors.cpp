/*
 * Registers the connector shape classes with a Python module. Each public bind function
 * instantiates bind_connector with a declaration object from shapes, its own enumerator and its
 * piece builder. declared_class creates the Python class over PyComposite, and def_declared_pieces
 * attaches pieces(), which calls the builder on the stored parameters.
 */
#include "python/connectors.hpp"

#include "python/composite_shape.hpp"
#include "python/declared_class.hpp"
#include "shapes/connectors.hpp"

namespace korvel::py_bind {

namespace {

// Each enumerator makes PyComposite<Params, Name> a distinct C++ type, so two connectors that
// share a parameter record still get separate Python classes.
enum ConnectorNames { kArrow, kDoubleArrow, kBrace, kBraceLabel, kCurvedLine, kCurvedArrow, kCurvedDoubleArrow };

// Only builders that return Pieces directly, not a Result, fit this signature.
template <const auto& Decl, int Name, class Params>
void bind_connector(py::module_& m, shapes::Pieces (*build)(const Params&)) {
    auto cls = declared_class<Decl, PyComposite<Params, Name>>(m);
    def_declared_pieces<Decl>(cls, build);
}

}  // namespace

void bind_arrow(py::module_& m) { bind_connector<shapes::kArrow, kArrow>(m, &shapes::arrow_pieces); }

void bind_double_arrow(py::module_& m) {
    bind_connector<shapes::kDoubleArrow, kDoubleArrow>(m, &shapes::double_arrow_pieces);
}

void bind_brace(py::module_& m) { bind_connector<shapes::kBrace, kBrace>(m, &shapes::brace_pieces); }

void bind_brace_label(py::module_& m) {
    bind_connector<shapes::kBraceLabel, kBraceLabel>(m, &shapes::brace_label_pieces);
}

void bind_curved_line(py::module_& m) {
    bind_connector<shapes::kCurvedLine, kCurvedLine>(m, &shapes::curved_line_pieces);
}

void bind_curved_arrow(py::module_& m) {
    bind_connector<shapes::kCurvedArrow, kCurvedArrow>(m, &shapes::curved_arrow_pieces);
}

void bind_curved_double_arrow(py::module_& m) {
    bind_connector<shapes::kCurvedDoubleArrow, kCurvedDoubleArrow>(m, &shapes::curved_double_arrow_pieces);
}

}  // namespace korvel::py_bind
