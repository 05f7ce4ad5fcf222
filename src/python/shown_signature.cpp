#include "python/shown_signature.hpp"

#include <string>

namespace korvel::py_bind {

namespace {

// Prints as "..." in a signature.
struct ElidedDefault {};

// A method descriptor that forwards calls to a built-in function and reports a given signature.
struct ShownSignatureMethod {
    py::object function;
    py::object signature;
};

// The helper types live in a module of their own so that they add no names to korvel.
py::module_& helper_module() {
    static auto* module = [] {
        auto* m = new py::module_(py::reinterpret_steal<py::module_>(PyModule_New("korvel._signatures")));
        py::class_<ElidedDefault>(*m, "ElidedDefault").def("__repr__", [](const ElidedDefault&) { return "..."; });
        py::class_<ShownSignatureMethod>(*m, "ShownSignatureMethod")
            .def("__call__", [](const ShownSignatureMethod& self, py::args args,
                                py::kwargs kwargs) { return self.function(*args, **kwargs); })
            .def("__get__",
                 [](py::object self, py::handle instance, py::handle) -> py::object {
                     if (instance.is_none()) return self;
                     return py::reinterpret_steal<py::object>(PyMethod_New(self.ptr(), instance.ptr()));
                 })
            .def_readonly("__signature__", &ShownSignatureMethod::signature)
            .def_property_readonly("__doc__", [](const ShownSignatureMethod& s) { return s.function.attr("__doc__"); })
            // __name__, __qualname__, __text_signature__ and the rest come from the function.
            .def("__getattr__", [](const ShownSignatureMethod& s, py::str name) { return py::getattr(s.function, name); });
        return m;
    }();
    return *module;
}

// The signature of `callable` with every Ellipsis default printed as "...".
py::object with_elided_defaults(py::handle callable) {
    py::module_ inspect = py::module_::import("inspect");
    py::object elided = py::cast(ElidedDefault{});
    py::object signature = inspect.attr("signature")(callable);
    py::list parameters;
    for (py::handle p : signature.attr("parameters").attr("values")()) {
        const bool is_ellipsis = p.attr("default").ptr() == Py_Ellipsis;
        parameters.append(is_ellipsis ? p.attr("replace")(py::arg("default") = elided) : py::reinterpret_borrow<py::object>(p));
    }
    return signature.attr("replace")(py::arg("parameters") = parameters);
}

}  // namespace

void def_with_shown_signature(py::handle cls, const char* name, py::cpp_function function) {
    helper_module();
    py::object method = py::cast(ShownSignatureMethod{function, with_elided_defaults(function)});
    py::setattr(cls, name, method);
}

void show_class_signature(py::handle cls) {
    helper_module();
    py::setattr(cls, "__signature__", with_elided_defaults(cls));
}

}  // namespace korvel::py_bind
