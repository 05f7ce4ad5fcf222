/*
 * Turns a Python primitive object into a ShapeRecord. A table of primitive classes is searched in
 * order by type check, and the matching entry's extractor casts the object, runs that class's
 * field check, and pairs the primitive with the object's shape id at layer 0. A two-item tuple is
 * unwrapped first, and its second item becomes the layer. The same table lets set_shape_id rewrite
 * an object's id in place.
 */
#include "python/extract.hpp"

#include <array>
#include <type_traits>

#include "engine/checks.hpp"
#include "python/convert.hpp"
#include "python/objects.hpp"
#include "python/text_fields.hpp"

namespace korvel::py_bind {

namespace {

Result<Primitive> primitive_of(const PyCircle& o) {
    if (auto s = check_circle(o.value); !s) return std::unexpected(s.error());
    return o.value;
}
Result<Primitive> primitive_of(const PyRectangle& o) {
    if (auto s = check_rectangle(o.value); !s) return std::unexpected(s.error());
    return o.value;
}
Result<Primitive> primitive_of(const PyLine& o) {
    if (auto s = check_line(o.value); !s) return std::unexpected(s.error());
    return o.value;
}
Result<Primitive> primitive_of(const PyMandelbrot& o) {
    if (auto s = check_mandelbrot(o.value); !s) return std::unexpected(s.error());
    return o.value;
}
Result<Primitive> primitive_of(const PyJulia& o) {
    if (auto s = check_julia(o.value); !s) return std::unexpected(s.error());
    return o.value;
}
// A Dot is checked only on its centre and radius, and comes out as a prim::Circle carrying the
// dot's colour.
Result<Primitive> primitive_of(const PyDot& o) {
    const DotFields& d = o.value;
    if (auto s = check_dot(d.cx, d.cy, d.radius); !s) return std::unexpected(s.error());
    return prim::Circle{d.cx, d.cy, d.radius, d.color};
}
Result<Primitive> primitive_of(const PyPolygon& o) {
    if (auto s = check_polygon(o.value.points); !s) return std::unexpected(s.error());
    return o.value;
}
Result<Primitive> primitive_of(const PySphereSurface& o) {
    if (auto s = check_sphere(o.value); !s) return std::unexpected(s.error());
    return o.value;
}
Result<Primitive> primitive_of(const PyTorusSurface& o) {
    if (auto s = check_torus(o.value); !s) return std::unexpected(s.error());
    return o.value;
}
Result<Primitive> primitive_of(const PyText& o) { return text_primitive(o.value); }
Result<Primitive> primitive_of(const PySvg& o) { return svg_primitive(o.value); }
Result<Primitive> primitive_of(const PyStrokedPath& o) {
    if (auto s = check_stroked_path(o.value); !s) return std::unexpected(s.error());
    return o.value;
}

// One entry per primitive class, in the order extraction tests them.
struct ShapeClass {
    PyTypeObject* (*type)();
    Result<ShapeRecord> (*extract)(py::handle obj, TexDeferral* deferral);
    void (*set_id)(py::handle obj, std::uint64_t id);
};

// Tex is the one class whose conversion takes the deferral, so its typesetting can be handed to a
// batch; every other class goes through its primitive_of overload. The layer starts at 0, and
// extract_shape sets it for layered pairs.
template <class Object>
Result<ShapeRecord> extract_as(py::handle obj, TexDeferral* deferral) {
    const Object& o = obj.cast<const Object&>();
    Result<Primitive> primitive;
    if constexpr (std::is_same_v<Object, PyTex>) {
        primitive = tex_primitive(o.value, deferral);
    } else {
        primitive = primitive_of(o);
    }
    if (!primitive) return std::unexpected(primitive.error());
    return ShapeRecord{std::move(*primitive), o.shape_id, 0};
}

template <class Object>
void set_id_of(py::handle obj, std::uint64_t id) {
    obj.cast<Object&>().shape_id = id;
}

template <class Object>
constexpr ShapeClass shape_class() {
    return {&type_of<Object>, &extract_as<Object>, &set_id_of<Object>};
}

// Extraction order: Circle, Rectangle, Line, Mandelbrot, Julia, SphereSurface, TorusSurface,
// Text, Dot, Polygon, Tex, Svg, StrokedPath. A new primitive class takes its place here.
constexpr std::array kShapeClasses{
    shape_class<PyCircle>(),        shape_class<PyRectangle>(),    shape_class<PyLine>(),
    shape_class<PyMandelbrot>(),    shape_class<PyJulia>(),        shape_class<PySphereSurface>(),
    shape_class<PyTorusSurface>(),  shape_class<PyText>(),         shape_class<PyDot>(),
    shape_class<PyPolygon>(),       shape_class<PyTex>(),          shape_class<PySvg>(),
    shape_class<PyStrokedPath>(),
};

// PyObject_TypeCheck also accepts subclasses, so the first entry the object's type is or derives
// from wins. Anything else gives null.
const ShapeClass* class_of(py::handle obj) {
    for (const ShapeClass& c : kShapeClasses) {
        if (PyObject_TypeCheck(obj.ptr(), c.type())) return &c;
    }
    return nullptr;
}

}  // namespace

Result<ShapeRecord> extract_shape(py::handle obj, TexDeferral* deferral) {
    if (is_layered_pair(obj)) {
        // The first item is extracted recursively, so a nested pair such as ((c, 1), 2) is
        // accepted: the inner layer 1 is set first, then overwritten by the outer 2.
        auto record = extract_shape(PyTuple_GET_ITEM(obj.ptr(), 0), deferral);
        if (!record) return record;
        // The layer is converted only after the shape succeeds, so a bad shape is reported before
        // a bad layer.
        auto layer = try_i32(PyTuple_GET_ITEM(obj.ptr(), 1), "layer");
        if (!layer) return std::unexpected(layer.error());
        record->layer = *layer;
        return record;
    }
    if (const ShapeClass* c = class_of(obj)) return c->extract(obj, deferral);
    // Any other object, including a tuple of another length, gets this Type error;
    // Flattening::visit relies on that kind to go on and try groups, pieces() and iterables.
    return type_error(
        "expected a Circle, Rectangle, Line, Mandelbrot, Julia, SphereSurface, TorusSurface, Text, Dot, Polygon, "
        "Tex, Svg, or StrokedPath instance");
}

// A layered pair is not unwrapped here, so it gives false like any non-primitive.
bool set_shape_id(py::handle obj, std::uint64_t id) {
    const ShapeClass* c = class_of(obj);
    if (!c) return false;
    c->set_id(obj, id);
    return true;
}

}  // namespace korvel::py_bind
