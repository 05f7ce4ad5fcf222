/*
 * Reads, moves and rebuilds the pieces of a group. read_piece copies the fields of a recognised
 * primitive together with its measured bounds, or keeps any other object as it is with no bounds.
 * transform applies a point map to the copied fields, and make_object builds a fresh primitive
 * object from them, passing kept objects back unchanged. Only nine primitive classes are
 * recognised; the fractals and surfaces pass through as plain objects.
 */
#include "python/group_pieces.hpp"

#include "engine/overloaded.hpp"
#include "python/convert.hpp"

namespace korvel::py_bind {

namespace {

// The classes are final, so an exact type test is an instance test.
template <class Object>
const auto* fields_of(py::handle obj) {
    // Gives null on a mismatch, letting read_piece try each class in turn.
    return Py_TYPE(obj.ptr()) == type_of<Object>() ? &obj.cast<const Object&>().value : nullptr;
}

template <class Fields>
ReadPiece measured(const Fields& f, Result<Bounds>&& box) {
    // A failing bounds check raises here, so a piece with invalid fields stops the read instead of
    // passing through unmeasured.
    return {f, unwrap(std::move(box))};
}

// Writes the mapped point back into both coordinates and also returns it.
Point moved_point(float& x, float& y, const shapes::PointMap& map) {
    const Point p = map.apply({x, y});
    x = p.x;
    y = p.y;
    return p;
}

// Text-like pieces move their anchor and scale their size.
template <class Fields>
void transform_anchor(Fields& f, const shapes::PointMap& map) {
    moved_point(f.cx, f.cy, map);
    f.size = map.size(f.size);
}

}  // namespace

ReadPiece read_piece(py::handle obj) {
    if (auto* c = fields_of<PyCircle>(obj)) return measured(*c, circle_bounds(*c));
    if (auto* r = fields_of<PyRectangle>(obj)) return measured(*r, rectangle_bounds(*r));
    if (auto* l = fields_of<PyLine>(obj)) return measured(*l, line_bounds(*l));
    if (auto* p = fields_of<PyPolygon>(obj)) return {*p, unwrap(polygon_bounds(p->points))};
    if (auto* t = fields_of<PyText>(obj)) return measured(*t, text_bounds("Text", t->cx, t->cy, t->size, t->content));
    if (auto* d = fields_of<PyDot>(obj)) return measured(*d, dot_bounds(d->cx, d->cy, d->radius));
    if (auto* t = fields_of<PyTex>(obj)) return measured(*t, tex_bounds(t->cx, t->cy, t->size, t->font_size, t->content));
    if (auto* s = fields_of<PySvg>(obj)) return measured(*s, text_bounds("Svg", s->cx, s->cy, s->size, s->content));
    if (auto* s = fields_of<PyStrokedPath>(obj)) return {*s, unwrap(stroked_path_bounds(*s))};
    // Any other object is kept through a new reference, with no bounds.
    return {py::reinterpret_borrow<py::object>(obj), std::nullopt};
}

bool is_primitive(py::handle obj) {
    PyTypeObject* t = Py_TYPE(obj.ptr());
    return t == type_of<PyCircle>() || t == type_of<PyRectangle>() || t == type_of<PyLine>() ||
           t == type_of<PyPolygon>() || t == type_of<PyText>() || t == type_of<PyDot>() || t == type_of<PyTex>() ||
           t == type_of<PySvg>() || t == type_of<PyStrokedPath>();
}

// A kept Python object is left untouched. Dots and text-like pieces move their centre and rescale
// one size, while every other field set goes through shapes::transformed.
void transform(PieceValue& piece, const shapes::PointMap& map) {
    std::visit(Overloaded{
                   [](py::object&) {},
                   [&](DotFields& d) {
                       moved_point(d.cx, d.cy, map);
                       d.radius = map.size(d.radius);
                   },
                   [&](TextFields& t) { transform_anchor(t, map); },
                   [&](TexFields& t) { transform_anchor(t, map); },
                   [&](SvgFields& t) { transform_anchor(t, map); },
                   [&](auto& fields) { fields = shapes::transformed(std::move(fields), map); },
               },
               piece);
}

// Every rebuilt piece gets a fresh shape id, so it is a new object even when the map changed
// nothing; kept objects are returned as they were.
py::object make_object(PieceValue&& piece) {
    return std::visit(Overloaded{
                          [](py::object&& obj) { return std::move(obj); },
                          [](auto&& fields) { return py::cast(with_new_shape_id(std::move(fields))); },
                      },
                      std::move(piece));
}

}  // namespace korvel::py_bind
