#pragma once
// Composite classes whose pieces are built in C++ from stored parameters: the Python object
// holds the checked parameters, exposes each as a read-only attribute, and has an instance
// dictionary for its piece id cache.
#include <pybind11/pybind11.h>

#include <optional>
#include <string>
#include <type_traits>

#include "python/convert.hpp"
#include "python/interrupts.hpp"
#include "python/objects.hpp"
#include "python/piece_count.hpp"
#include "python/piece_objects.hpp"
#include "python/primitives.hpp"
#include "shapes/piece.hpp"

namespace korvel::py_bind {

namespace py = pybind11;

// Name distinguishes classes that share a parameter record (Arrow and DoubleArrow, ...).
template <class Params, int Name>
struct PyComposite {
    Params value;
};

inline py::object to_python(float v) { return py::float_(v); }
inline py::object to_python(std::uint32_t v) { return py::int_(v); }
inline py::object to_python(std::int64_t v) { return py::int_(v); }
inline py::object to_python(bool v) { return py::bool_(v); }
inline py::object to_python(const Point& p) { return py::make_tuple(p.x, p.y); }
inline py::object to_python(const Color& c) { return py::cast(PyColor{c}); }
inline py::object to_python(const std::string& s) { return py::str(s); }
template <class T>
py::object to_python(const std::optional<T>& v) {
    return v ? to_python(*v) : py::object(py::none());
}

template <class C, class Params, class T>
void readonly(py::class_<C>& cls, const char* name, T Params::*field, const char* doc = nullptr) {
    cls.def_property_readonly(name, [field](const C& self) { return to_python(self.value.*field); }, doc);
}

template <class C>
py::class_<C> composite_class(py::module_& m, const char* name, const char* doc) {
    return py::class_<C>(m, name, py::dynamic_attr(), doc);
}

// pieces() builds new primitives from the parameters on every call.
template <class C, class Params>
void def_pieces(py::class_<C>& cls, shapes::Pieces (*build)(const Params&), const char* doc) {
    cls.def(
        "pieces", [build](const C& self) { return piece_list(build(self.value)); },
        signature_doc("pieces(self)", doc).c_str());
}

// As above for parameters that a later attribute write may have made invalid: the build
// checks them first.
template <class C, class Params>
void def_pieces(py::class_<C>& cls, Result<shapes::Pieces> (*build)(const Params&), const char* doc) {
    cls.def(
        "pieces", [build](const C& self) { return piece_list(unwrap(build(self.value))); },
        signature_doc("pieces(self)", doc).c_str());
}

// As above for builders whose piece count follows from a count the script chose: they poll
// between pieces, so pending signal handlers run while a huge list is built.
template <class C, class Params, class Built>
void def_pieces(py::class_<C>& cls, Built (*build)(const Params&, InterruptPoller&), const char* doc) {
    cls.def(
        "pieces",
        [build](const C& self) {
            // Its own copy: the checks let other threads run while the pieces are built.
            const Params params = self.value;
            InterruptPoller poller(signal_check());
            Built built = build(params, poller);
            if (poller.stop_requested()) free_elsewhere(std::move(built));
            raise_if_stopped(poller);
            if constexpr (std::is_same_v<Built, shapes::Pieces>) {
                return piece_list(std::move(built));
            } else {
                return piece_list(unwrap(std::move(built)));
            }
        },
        signature_doc("pieces(self)", doc).c_str());
}

// The number of pieces pieces() builds, computed from the parameters without building them.
template <auto Count, class C>
void def_piece_count(py::class_<C>& cls) {
    register_piece_count(cls, [](py::handle self) -> double { return Count(self.cast<const C&>().value); });
}

}  // namespace korvel::py_bind
