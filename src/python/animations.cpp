#include "python/animations.hpp"

#include "python/convert.hpp"
#include "python/extract.hpp"
#include "python/flatten.hpp"
#include "python/primitives.hpp"

namespace korvel::py_bind {

namespace {

// The Python animation objects: a copy of the records taken at construction.
template <class Stored>
struct PyAnimation {
    Stored value;
};
using PyFadeIn = PyAnimation<anim::FadeIn>;
using PyFadeOut = PyAnimation<anim::FadeOut>;
using PyShowCreation = PyAnimation<anim::ShowCreation>;
using PyTransform = PyAnimation<anim::Transform>;

template <class Stored>
py::class_<PyAnimation<Stored>> animation_class(py::module_& m, const char* name, const char* help) {
    return py::class_<PyAnimation<Stored>>(m, name, py::is_final(), help);
}

template <class Object>
bool holds(py::handle obj, std::optional<PlayItem>& out) {
    if (!py::isinstance<Object>(obj)) return false;
    out = VisualAnimation{obj.cast<const Object&>().value};
    return true;
}

}  // namespace

void bind_fade_in(py::module_& m) {
    animation_class<anim::FadeIn>(m, "FadeIn", "Adds a shape while raising its opacity.")
        .def(py::init([](py::handle target) { return PyFadeIn{{unwrap(extract_shape(target))}}; }),
             py::arg("target"), signature_doc("__init__(self, target)", "Fades the shape in.").c_str());
}

void bind_fade_out(py::module_& m) {
    animation_class<anim::FadeOut>(m, "FadeOut", "Lowers a shape's opacity, then removes it.")
        .def(py::init([](py::handle target) { return PyFadeOut{{unwrap(extract_shape(target))}}; }),
             py::arg("target"), signature_doc("__init__(self, target)", "Fades the shape out.").c_str());
}

void bind_show_creation(py::module_& m) {
    animation_class<anim::ShowCreation>(m, "ShowCreation", "Draws shapes progressively, staggered.")
        .def(py::init([](py::handle target) {
                 return PyShowCreation{unwrap(make_show_creation(flatten_shape_target(target)))};
             }),
             py::arg("target"),
             signature_doc("__init__(self, target)", "Draws every shape of the target progressively.").c_str());
}

void bind_transform(py::module_& m) {
    animation_class<anim::Transform>(m, "Transform", "Morphs a shape into another, keeping the first one's identity.")
        .def(py::init([](py::handle from, py::handle to) {
                 ShapeRecord source = unwrap(extract_shape(from));
                 ShapeRecord target = unwrap(extract_shape(to));
                 return PyTransform{{std::move(source), std::move(target)}};
             }),
             py::arg("from_"), py::arg("to"),
             signature_doc("__init__(self, from_, to)", "Morphs `from_` into `to`; the scene keeps `from_`'s id.")
                 .c_str());
}

PlayItem play_item_of(py::handle obj) {
    std::optional<PlayItem> item;
    if (holds<PyFadeIn>(obj, item) || holds<PyFadeOut>(obj, item) || holds<PyTransform>(obj, item) ||
        holds<PyShowCreation>(obj, item)) {
        return *item;
    }
    return NotAnAnimation{};
}

}  // namespace korvel::py_bind
