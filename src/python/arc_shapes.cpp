/*
 * Registers six shape classes on a module. Each class comes from declared_class, given a shapes
 * declaration and a PyComposite over its params type. def_declared_pieces then adds the method
 * that builds the shape's pieces. Arc also gets a piece-count method.
 */
#include "python/arc_shapes.hpp"

#include "python/composite_shape.hpp"
#include "python/declared_class.hpp"
#include "shapes/arcs.hpp"

namespace korvel::py_bind {

namespace {

using shapes::ArcParams;

// Arc and Sector share ArcParams, so these tags make their two PyComposite types distinct C++
// types; pybind11 cannot register one type twice. The other shapes have their own params types and
// use 0.
enum ArcNames { kArc, kSector };

}  // namespace

void bind_arc(py::module_& m) {
    auto cls = declared_class<shapes::kArc, PyComposite<ArcParams, kArc>>(m);
    // Only Arc gets a piece-count method; the other five classes expose their pieces alone.
    def_piece_count<shapes::arc_piece_count>(cls);
    def_declared_pieces<shapes::kArc>(cls, &shapes::arc_pieces);
}

void bind_sector(py::module_& m) {
    auto cls = declared_class<shapes::kSector, PyComposite<ArcParams, kSector>>(m);
    def_declared_pieces<shapes::kSector>(cls, &shapes::sector_pieces);
}

void bind_annulus(py::module_& m) {
    auto cls = declared_class<shapes::kAnnulus, PyComposite<shapes::AnnulusParams, 0>>(m);
    def_declared_pieces<shapes::kAnnulus>(cls, &shapes::annulus_pieces);
}

void bind_ellipse(py::module_& m) {
    auto cls = declared_class<shapes::kEllipse, PyComposite<shapes::EllipseParams, 0>>(m);
    def_declared_pieces<shapes::kEllipse>(cls, &shapes::ellipse_pieces);
}

void bind_regular_polygon(py::module_& m) {
    auto cls = declared_class<shapes::kRegularPolygon, PyComposite<shapes::RegularPolygonParams, 0>>(m);
    def_declared_pieces<shapes::kRegularPolygon>(cls, &shapes::regular_polygon_pieces);
}

void bind_star(py::module_& m) {
    auto cls = declared_class<shapes::kStar, PyComposite<shapes::StarParams, 0>>(m);
    def_declared_pieces<shapes::kStar>(cls, &shapes::star_pieces);
}

}  // namespace korvel::py_bind
