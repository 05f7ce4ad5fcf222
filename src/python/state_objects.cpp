#include "python/state_objects.hpp"

#include <string>

#include "engine/shape_id.hpp"
#include "python/convert.hpp"
#include "python/primitives.hpp"

namespace korvel::py_bind {

StateExpr to_state_expr(py::handle value) {
    if (py::isinstance<PyStateExpr>(value)) return value.cast<const PyStateExpr&>().expr;
    if (!is_float_compatible(value)) raise(Error{ErrorKind::Type, "expected a StateExpr or float-compatible value"});
    return const_expr(to_f32(value, "value"));
}

namespace {

template <class Node>
PyStateExpr node(Node n) {
    return {make_expr(std::move(n))};
}

// e <op> other, and (when `reflected` is given) other <op> e with the number first.
template <ExprTag Tag>
void binary_operator(py::class_<PyStateExpr>& cls, const char* name, const char* reflected = nullptr) {
    cls.def(name, [](const PyStateExpr& self, py::handle other) {
        return node(expr::Binary<Tag>{self.expr, to_state_expr(other)});
    });
    if (reflected) {
        cls.def(reflected, [](const PyStateExpr& self, py::handle other) {
            return node(expr::Binary<Tag>{to_state_expr(other), self.expr});
        });
    }
}

template <ExprTag Tag>
void unary_method(py::class_<PyStateExpr>& cls, const char* name) {
    cls.def(name, [](const PyStateExpr& self) { return node(expr::Unary<Tag>{self.expr}); },
            signature_doc((std::string(name) + "(self)").c_str(), "A new expression applying the function.").c_str());
}

template <ExprTag Tag>
void static_binary(py::class_<PyStateExpr>& cls, const char* name, const char* help) {
    cls.def_static(
        name,
        [](py::handle lhs, py::handle rhs) { return node(expr::Binary<Tag>{to_state_expr(lhs), to_state_expr(rhs)}); },
        py::arg("lhs"), py::arg("rhs"), signature_doc((std::string(name) + "(lhs, rhs)").c_str(), help).c_str());
}

}  // namespace

void bind_state_expr(py::module_& m) {
    py::class_<PyStateExpr> cls(m, "StateExpr", py::is_final(),
                                "An immutable expression over named state, evaluated by the engine every frame.");
    cls.def_static(
        "var", [](py::handle name) { return PyStateExpr{var_expr(to_text(name, "name"))}; }, py::arg("name"),
        signature_doc("var(name)", "The value of a named state.").c_str());
    cls.def_static(
        "const_", [](py::handle value) { return PyStateExpr{const_expr(to_f32(value, "value"))}; },
        py::arg("value"), signature_doc("const_(value)", "A constant.").c_str());
    static_binary<ExprTag::Min>(cls, "min", "The smaller operand.");
    static_binary<ExprTag::Max>(cls, "max", "The larger operand.");
    cls.def_static(
        "clamp",
        [](py::handle value, py::handle min, py::handle max) {
            return node(expr::Clamp{to_state_expr(value), to_state_expr(min), to_state_expr(max)});
        },
        py::arg("value"), py::arg("min"), py::arg("max"),
        signature_doc("clamp(value, min, max)", "value limited to [min, max].").c_str());
    for (const char* name : {"select", "where_"}) {
        cls.def_static(
            name,
            [](py::handle condition, py::handle if_true, py::handle if_false) {
                return node(expr::Select{to_state_expr(condition), to_state_expr(if_true), to_state_expr(if_false)});
            },
            py::arg("condition"), py::arg("if_true"), py::arg("if_false"),
            signature_doc((std::string(name) + "(condition, if_true, if_false)").c_str(),
                          "if_true where condition is not 0, else if_false.")
                .c_str());
    }
    cls.def_static(
        "lerp",
        [](py::handle from, py::handle to, py::handle t) {
            return node(expr::Lerp{to_state_expr(from), to_state_expr(to), to_state_expr(t)});
        },
        py::arg("from"), py::arg("to"), py::arg("t"),
        signature_doc("lerp(from, to, t)", "from + (to - from) * t.").c_str());
    cls.def(
        "eq_expr", [](const PyStateExpr& self, py::handle other) { return node(expr::Eq{self.expr, to_state_expr(other)}); },
        py::arg("other"),
        signature_doc("eq_expr(self, other)", "1 where the operands differ by at most 1.1920929e-7, else 0.").c_str());
    binary_operator<ExprTag::Eq>(cls, "__eq__");
    cls.def("__ne__", [](const PyStateExpr& self, py::handle other) {
        return node(expr::Select{make_expr(expr::Eq{self.expr, to_state_expr(other)}), const_expr(0.0f),
                                 const_expr(1.0f)});
    });
    binary_operator<ExprTag::Lt>(cls, "__lt__");
    binary_operator<ExprTag::Le>(cls, "__le__");
    binary_operator<ExprTag::Gt>(cls, "__gt__");
    binary_operator<ExprTag::Ge>(cls, "__ge__");
    binary_operator<ExprTag::Add>(cls, "__add__", "__radd__");
    binary_operator<ExprTag::Sub>(cls, "__sub__", "__rsub__");
    binary_operator<ExprTag::Mul>(cls, "__mul__", "__rmul__");
    binary_operator<ExprTag::Div>(cls, "__truediv__", "__rtruediv__");
    cls.def("__neg__", [](const PyStateExpr& self) { return node(expr::Neg{self.expr}); });
    cls.attr("__hash__") = py::none();
    unary_method<ExprTag::Sin>(cls, "sin");
    unary_method<ExprTag::Cos>(cls, "cos");
    unary_method<ExprTag::Abs>(cls, "abs");
    unary_method<ExprTag::Smoothstep>(cls, "smoothstep");
}

void bind_state_value(py::module_& m) {
    py::class_<PyStateValue> cls(m, "StateValue", py::is_final(), "The latest value of a named state.");
    cls.def(py::init([](py::handle value) { return PyStateValue{to_f32(value, "value")}; }), py::arg("value"),
            signature_doc("__init__(self, value)", "Holds value.").c_str());
    cls.def(
        "get_value", [](const PyStateValue& self) { return static_cast<double>(self.value); },
        signature_doc("get_value(self)", "The value held.").c_str());
}

void bind_dynamic_circle(py::module_& m) {
    py::class_<PyDynamicCircle> cls(m, "DynamicCircle", py::is_final(),
                                    "A circle whose centre and radius are state expressions.");
    cls.def(py::init([](py::handle x, py::handle y, py::handle radius, py::handle color) {
                DynamicCircle c{to_state_expr(x), to_state_expr(y), to_state_expr(radius), to_color(color, "color")};
                c.shape_id = take_shape_id();
                return PyDynamicCircle{std::move(c)};
            }),
            py::arg("x"), py::arg("y"), py::arg("radius"), py::arg("color"),
            signature_doc("__init__(self, x, y, radius, color)",
                          "x, y and radius are StateExprs or numbers; add it with Scene.add_dynamic_expr.")
                .c_str());
}

}  // namespace korvel::py_bind
