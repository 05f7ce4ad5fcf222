#pragma once
// The C++ value behind a composite shape class: its stored parameters. Instances also carry
// a __dict__ for their stable piece id cache.
#include <pybind11/pybind11.h>

#include <type_traits>

#include "python/convert.hpp"
#include "python/objects.hpp"
#include "python/piece_objects.hpp"
#include "python/primitives.hpp"

namespace korvel::py_bind {

namespace py = pybind11;

template <class Spec>
struct Composite {
    Spec value;
};

template <class Spec>
using CompositeClass = py::class_<Composite<Spec>>;

// A read-only attribute over one stored field; colours read back as new Color objects.
template <class Spec, class Field>
void readonly_field(CompositeClass<Spec>& cls, const char* name, Field Spec::*field) {
    if constexpr (std::is_same_v<Field, Color>) {
        cls.def_property_readonly(name, [field](const Composite<Spec>& self) { return PyColor{self.value.*field}; });
    } else {
        cls.def_property_readonly(name, [field](const Composite<Spec>& self) { return self.value.*field; });
    }
}

// pieces() over a piece function of the stored parameters, returning either the pieces or
// a Result of them.
template <class Spec, class Build>
void pieces_method(CompositeClass<Spec>& cls, Build build, const char* help) {
    cls.def(
        "pieces",
        [build](const Composite<Spec>& self) {
            if constexpr (requires { build(self.value).error(); }) {
                return piece_list(unwrap(build(self.value)));
            } else {
                return piece_list(build(self.value));
            }
        },
        signature_doc("pieces(self)", help).c_str());
}

}  // namespace korvel::py_bind
