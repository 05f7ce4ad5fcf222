#pragma once
// Binds a composite class from its declaration (shapes/declaration.hpp): the constructor
// converts the arguments in declared order, then runs the class's check; its py::arg list,
// defaults and text signature, and the read-only attributes with their docs, all come from
// the same fields.
#include <pybind11/pybind11.h>

#include <cstddef>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "python/composite_shape.hpp"
#include "python/convert.hpp"
#include "python/primitives.hpp"
#include "python/shown_signature.hpp"
#include "shapes/declaration.hpp"

namespace korvel::py_bind {

namespace py = pybind11;

// A composite whose declaration starts with a `Kept` field: that argument is kept as the
// Python object itself beside the checked parameters (a target measured, a function sampled
// when the pieces are built).
template <class Params, int Name>
struct PyKeptComposite {
    py::object kept;
    Params value;
};

// A point list reads back as a new list of (x, y) tuples.
inline py::object to_python(const SharedVector<Point>& points) {
    py::list out(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) out[i] = py::make_tuple(points[i].x, points[i].y);
    return out;
}

namespace declared {

// One converter per field type, naming the argument in its errors. A record type of its own
// (an axis range, ...) brings its `convert` in its namespace, found by argument-dependent lookup.
inline void convert(float& out, py::handle v, const char* name) { out = to_f32(v, name); }
inline void convert(std::uint32_t& out, py::handle v, const char* name) { out = to_u32(v, name); }
inline void convert(std::int64_t& out, py::handle v, const char* name) { out = to_i64(v, name); }
inline void convert(bool& out, py::handle v, const char* name) { out = to_bool(v, name); }
inline void convert(std::string& out, py::handle v, const char* name) { out = to_text(v, name); }
inline void convert(Point& out, py::handle v, const char* name) { out = to_point(v, name); }
inline void convert(Color& out, py::handle v, const char* name) { out = to_color(v, name); }
// A list or tuple of numbers, of str, of (x, y) pairs, of rows each a list or tuple of str.
void convert(std::vector<float>& out, py::handle v, const char* name);
void convert(std::vector<std::string>& out, py::handle v, const char* name);
inline void convert(std::vector<Point>& out, py::handle v, const char* name) { out = to_points(v, name); }
inline void convert(SharedVector<Point>& out, py::handle v, const char* name) { out = to_points(v, name); }
void convert(std::vector<std::vector<std::string>>& out, py::handle v, const char* name);
template <class T>
void convert(std::optional<T>& out, py::handle v, const char* name) {
    if (v.is_none()) {
        out.reset();
    } else {
        convert(out.emplace(), v, name);
    }
}

// One argument into the record; a None default stands for the field's declared meaning.
template <class Params, class T>
void convert_field(Params& p, const shapes::Field<Params, T>& f, py::handle v) {
    if constexpr (std::is_same_v<T, Color>) {
        if (f.fallback.kind == shapes::DefaultKind::None && v.is_none()) {
            p.*f.member = shapes::colour_for_none(p, f);
            return;
        }
    }
    convert(p.*f.member, v, f.name);
}

// The py::arg of field I, with its default value when it has one.
template <const auto& Decl, std::size_t I>
auto python_arg() {
    using shapes::DefaultKind;
    constexpr const auto& f = std::get<I>(Decl.fields);
    using T = typename std::remove_cvref_t<decltype(f)>::Type;
    constexpr shapes::Default d = f.fallback;
    if constexpr (d.kind == DefaultKind::Required) {
        return py::arg(f.name);
    } else if constexpr (d.kind == DefaultKind::None) {
        return py::arg(f.name) = py::none();
    } else if constexpr (d.text != nullptr) {
        return py::arg(f.name) = py::str(d.text);
    } else if constexpr (std::is_same_v<T, bool>) {
        return py::arg(f.name) = py::bool_(d.number != 0.0);
    } else if constexpr (std::is_integral_v<T>) {
        return py::arg(f.name) = py::int_(static_cast<long long>(d.number));
    } else {
        return py::arg(f.name) = py::float_(d.number);
    }
}

template <class F>
constexpr bool is_kept = std::is_same_v<typename F::Type, shapes::Kept>;

// "__init__(self, cx, cy, size, color, thickness=0.025)"
template <class Decl>
std::string init_signature(const Decl& decl) {
    std::string text = "__init__(self";
    std::apply(
        [&](const auto&... f) {
            ((text += std::string(", ") + f.name +
                      (f.fallback.kind == shapes::DefaultKind::Required ? "" : "=" + shapes::default_text(f))),
             ...);
        },
        decl.fields);
    return text + ")";
}

template <std::size_t>
using Handle = py::handle;

// The Python object from the checked record and the kept argument, if any: a class that keeps
// more than its record says how with a static `from_arguments`.
template <class C, class Params>
C make_object(Params&& p, py::object&& kept) {
    if constexpr (requires { C::from_arguments(std::move(p), std::move(kept)); }) {
        return C::from_arguments(std::move(p), std::move(kept));
    } else if constexpr (std::is_same_v<C, PyShape<Params>>) {
        return with_new_shape_id(std::move(p));  // a primitive: a fresh shape id
    } else if constexpr (requires { C{std::move(kept), std::move(p)}; }) {
        return C{std::move(kept), std::move(p)};
    } else {
        return C{std::move(p)};
    }
}

template <const auto& Decl, class C, std::size_t... I>
void def_init(py::class_<C>& cls, std::index_sequence<I...>) {
    using Params = typename std::remove_cvref_t<decltype(Decl)>::Record;
    constexpr bool with_kept = is_kept<std::tuple_element_t<0, std::remove_cvref_t<decltype(Decl.fields)>>>;
    auto make = [](Handle<I>... args) {
        Params p{};
        py::object kept;
        const py::handle values[] = {args...};
        // Converted strictly in declared order: the first bad argument is the one reported.
        (
            [&] {
                const auto& f = std::get<I>(Decl.fields);
                if constexpr (is_kept<std::remove_cvref_t<decltype(f)>>) {
                    kept = py::reinterpret_borrow<py::object>(values[I]);
                } else {
                    convert_field<Params>(p, f, values[I]);
                }
            }(),
            ...);
        if (Decl.check) unwrap(Decl.check(p));
        return make_object<C>(std::move(p), std::move(kept));
    };
    static_assert(!with_kept || requires(C c) { c.kept; } || requires { &C::from_arguments; }, "a Kept field needs a place in the object");
    cls.def(py::init(make), python_arg<Decl, I>()...,
            signature_doc(init_signature(Decl).c_str(), shapes::init_help(Decl)).c_str());
}

template <const auto& Decl, std::size_t... I>
constexpr bool has_elided_default(std::index_sequence<I...>) {
    return ((std::get<I>(Decl.fields).fallback.kind == shapes::DefaultKind::Elided) || ...);
}

template <const auto& Decl, class C, std::size_t... I>
void def_attributes(py::class_<C>& cls, std::index_sequence<I...>) {
    (
        [&] {
            constexpr const auto& f = std::get<I>(Decl.fields);
            if constexpr (is_kept<std::remove_cvref_t<decltype(f)>> || f.access == shapes::Access::None) {
                return;
            } else if constexpr (f.access == shapes::Access::ReadOnly) {
                readonly(cls, f.name, f.member, f.doc);
            } else {
                cls.def_property(
                    f.name, [](const C& self) { return to_python(self.value.*f.member); },
                    [](C& self, py::handle v) { convert(self.value.*f.member, v, f.name); }, f.doc);
            }
        }(),
        ...);
}

}  // namespace declared

// The constructor and the attributes of a class already created.
template <const auto& Decl, class C>
void def_declared(py::class_<C>& cls) {
    constexpr std::size_t n = std::tuple_size_v<std::remove_cvref_t<decltype(Decl.fields)>>;
    declared::def_init<Decl>(cls, std::make_index_sequence<n>{});
    declared::def_attributes<Decl>(cls, std::make_index_sequence<n>{});
    if constexpr (declared::has_elided_default<Decl>(std::make_index_sequence<n>{})) show_class_signature(cls);
}

// A primitive class over the record `Fields`: final, each object with its own shape id.
template <const auto& Decl, class Fields>
py::class_<PyShape<Fields>> declared_primitive(py::module_& m) {
    py::class_<PyShape<Fields>> cls(m, Decl.name, py::is_final(), Decl.doc);
    def_declared<Decl>(cls);
    return cls;
}

// A composite class with its constructor and its attributes; the caller adds pieces() and the rest.
template <const auto& Decl, class C>
py::class_<C> declared_class(py::module_& m) {
    auto cls = composite_class<C>(m, Decl.name, Decl.doc);
    def_declared<Decl>(cls);
    return cls;
}

// pieces() with its declared doc.
template <const auto& Decl, class C, class Build>
void def_declared_pieces(py::class_<C>& cls, Build build) {
    static constexpr const char* doc = Decl.member_doc("pieces");
    def_pieces(cls, build, doc);
}

}  // namespace korvel::py_bind
