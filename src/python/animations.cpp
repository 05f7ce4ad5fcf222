/*
 * Binds four visual animations to Python. Each object keeps a record built once by its constructor
 * from the shapes it was given. FadeIn and FadeOut convert a single target. ShowCreation flattens
 * a target that may be a list or a composite object. Transform parses its two arguments itself.
 * play_item_of later turns any Python object back into a PlayItem by testing its type, and never
 * looks at the Python arguments again.
 */
#include "python/animations.hpp"

#include <string>
#include <string_view>
#include <utility>

#include "python/convert.hpp"
#include "python/extract.hpp"
#include "python/flatten.hpp"
#include "python/primitives.hpp"
#include "python/values.hpp"

namespace korvel::py_bind {

namespace {

// The Python animation objects: a copy of the records taken at construction.
template <class Stored>
struct PyAnimation {
    // Set only by the constructor lambdas below; no method in this file changes it afterwards.
    Stored value;
};
using PyFadeIn = PyAnimation<anim::FadeIn>;
using PyFadeOut = PyAnimation<anim::FadeOut>;
using PyShowCreation = PyAnimation<anim::ShowCreation>;
using PyTransform = PyAnimation<anim::Transform>;

// Shared by FadeIn and FadeOut, which take the same single target; it appends the accepted target
// forms to each one's help line.
std::string fade_doc(std::string_view help) {
    return signature_doc("__init__(self, target)",
                         std::string(help) + "\n\ntarget: a shape, or a (shape, layer) tuple.");
}

// The classes are final, so Python code cannot subclass them, and the isinstance tests in holds
// match only these exact types.
template <class Stored>
py::class_<PyAnimation<Stored>> animation_class(py::module_& m, const char* name, const char* help) {
    return py::class_<PyAnimation<Stored>>(m, name, py::is_final(), help);
}

// Fills `out` only on a match and returns true, so the chain in play_item_of stops at the first
// matching type.
template <class Object>
bool holds(py::handle obj, std::optional<PlayItem>& out) {
    if (!py::isinstance<Object>(obj)) return false;
    out = VisualAnimation{obj.cast<const Object&>().value};
    return true;
}

// The "Transform() " prefix makes the message read like Python's own errors for a bad call.
[[noreturn]] void transform_argument_error(const std::string& message) {
    raise(Error{ErrorKind::Type, "Transform() " + message});
}

// (from_, to) given by position or keyword; the first may also be given as `from`, which
// Python allows only through a keyword dictionary since it is a reserved word.
std::pair<py::handle, py::handle> transform_arguments(const py::args& args, const py::kwargs& kwargs) {
    // Rejected before anything is stored, because slots has room for only two handles.
    if (args.size() > 2) transform_argument_error("takes 2 positional arguments but " + std::to_string(args.size()) +
                                                  " were given");
    // Default handles are null, so the truth tests below tell a filled slot from an empty one.
    py::handle slots[2];
    for (std::size_t i = 0; i < args.size(); ++i) slots[i] = args[i];
    for (auto [key, value] : kwargs) {
        const std::string name = py::str(key);
        // Both spellings map to slot 0, so passing `from_` and `from` together fails as a
        // duplicate at the next check.
        const int slot = name == "from_" || name == "from" ? 0 : name == "to" ? 1 : -1;
        if (slot < 0) transform_argument_error("got an unexpected keyword argument '" + name + "'");
        // Also catches a keyword that repeats a positional: Transform(a, to=b, from_=c) fills slot
        // 0 with a, then `from_` finds it taken.
        if (slots[slot]) transform_argument_error("got multiple values for argument '" + name + "'");
        slots[slot] = value;
    }
    // Checked only after every keyword has been read, so a bad keyword is reported before a
    // missing argument.
    if (!slots[0]) transform_argument_error("missing required argument 'from_'");
    if (!slots[1]) transform_argument_error("missing required argument 'to'");
    return {slots[0], slots[1]};
}

}  // namespace

void bind_fade_in(py::module_& m) {
    animation_class<anim::FadeIn>(m, "FadeIn", "Adds a shape while raising its opacity.")
        .def(py::init([](py::handle target) { return PyFadeIn{{unwrap(extract_shape(target))}}; }),
             py::arg("target"), fade_doc("Fades the shape in.").c_str());
}

void bind_fade_out(py::module_& m) {
    animation_class<anim::FadeOut>(m, "FadeOut", "Lowers a shape's opacity, then removes it.")
        .def(py::init([](py::handle target) { return PyFadeOut{{unwrap(extract_shape(target))}}; }),
             py::arg("target"), fade_doc("Fades the shape out.").c_str());
}

void bind_show_creation(py::module_& m) {
    animation_class<anim::ShowCreation>(m, "ShowCreation", "Draws shapes progressively, staggered.")
        .def(py::init([](py::handle target) {
                 return PyShowCreation{unwrap(make_show_creation(flatten_shape_target(target)))};
             }),
             py::arg("target"),
             signature_doc("__init__(self, target)",
                           "Draws every shape of the target progressively.\n\n"
                           "target: a shape, a (shape, layer) tuple, or a list or composite object of them.")
                 .c_str());
}

void bind_transform(py::module_& m) {
    animation_class<anim::Transform>(m, "Transform", "Morphs a shape into another, keeping the first one's identity.")
        .def(py::init([](const py::args& args, const py::kwargs& kwargs) {
                 const auto [from, to] = transform_arguments(args, kwargs);
                 // `from_` is extracted before `to`, so when both are invalid the error names the
                 // source.
                 ShapeRecord source = unwrap(extract_shape(from));
                 ShapeRecord target = unwrap(extract_shape(to));
                 return PyTransform{{std::move(source), std::move(target)}};
             }),
             signature_doc("__init__(self, from_, to)",
                           "Morphs `from_` into `to`; the scene keeps `from_`'s id.\n\n"
                           "from_, to: shapes, or (shape, layer) tuples; shapes of different kinds swap halfway.")
                 .c_str());
}

// At most one of the four tests can match, since the types are distinct and final. Value and
// camera animations give an empty marker that carries none of their data; everything else is not
// an animation.
PlayItem play_item_of(py::handle obj) {
    std::optional<PlayItem> item;
    if (holds<PyFadeIn>(obj, item) || holds<PyFadeOut>(obj, item) || holds<PyTransform>(obj, item) ||
        holds<PyShowCreation>(obj, item)) {
        return *item;
    }
    if (py::isinstance<PyAnimateValue>(obj) || py::isinstance<PyAnimateCamera>(obj)) return ValueOrCameraAnimation{};
    return NotAnAnimation{};
}

}  // namespace korvel::py_bind
