/*
 * Builds the Python classes StateExpr, StateValue and DynamicCircle. Each StateExpr method or
 * operator returns a new engine expression node over its operands and leaves its own expression
 * untouched. to_state_expr lets any operand be another StateExpr or a plain number, which becomes
 * a constant. The template helpers register whole families from one ExprTag: forward and reflected
 * operators, unary methods, and static two-operand functions. DynamicCircle turns its centre and
 * radius into expressions and takes a shape id when it is constructed.
 */
#include "python/state_objects.hpp"

#include <string>

#include "engine/shape_id.hpp"
#include "python/convert.hpp"
#include "python/primitives.hpp"

namespace korvel::py_bind {

// The StateExpr test comes first; anything else must pass is_float_compatible or a Type error is
// raised. A number becomes a constant narrowed to a 32-bit float, so 2 turns into
// const_expr(2.0f).
StateExpr to_state_expr(py::handle value) {
    if (py::isinstance<PyStateExpr>(value)) return value.cast<const PyStateExpr&>().expr;
    if (!is_float_compatible(value)) raise(Error{ErrorKind::Type, "expected a StateExpr or float-compatible value"});
    return const_expr(to_f32(value, "value"));
}

namespace {

// Every builder below returns through here: make_expr wraps the engine node, and the result is
// wrapped for Python.
template <class Node>
PyStateExpr node(Node n) {
    return {make_expr(std::move(n))};
}

// The signature line reads name(self, other), and the help text gets a note that other may be a
// StateExpr or a number.
std::string operator_doc(const char* name, std::string_view help) {
    return signature_doc(std::string(name) + "(self, other)",
                         std::string(help) + "\n\nother: a StateExpr or a number.");
}

// e <op> other, and (when `reflected` is given) other <op> e with the number first. `help` says
// what the expression is worth, written with `self` and `other`.
template <ExprTag Tag>
void binary_operator(py::class_<PyStateExpr>& cls, const char* name, std::string_view help,
                     const char* reflected = nullptr, std::string_view reflected_help = {}) {
    // The forward form keeps self on the left, so e - 3 builds Binary<Sub>{e, const 3}.
    cls.def(
        name,
        [](const PyStateExpr& self, py::handle other) {
            return node(expr::Binary<Tag>{self.expr, to_state_expr(other)});
        },
        operator_doc(name, help).c_str());
    // Python calls the reflected method when the number is on the left, so 3 - e calls
    // e.__rsub__(3). The operands are swapped here to give Binary<Sub>{const 3, e}, which keeps
    // the order right for subtraction and division. The comparisons pass no reflected name and
    // register only the forward form.
    if (reflected) {
        cls.def(
            reflected,
            [](const PyStateExpr& self, py::handle other) {
                return node(expr::Binary<Tag>{to_state_expr(other), self.expr});
            },
            operator_doc(reflected, reflected_help).c_str());
    }
}

// Registered as a method with no arguments, so e.sin() builds Unary<Sin> over e.
template <ExprTag Tag>
void unary_method(py::class_<PyStateExpr>& cls, const char* name, const char* help) {
    cls.def(name, [](const PyStateExpr& self) { return node(expr::Unary<Tag>{self.expr}); },
            signature_doc(std::string(name) + "(self)", help).c_str());
}

// Both operands go through to_state_expr, so StateExpr.min(2, 3) works with two plain numbers and
// gives a constant-only expression.
template <ExprTag Tag>
void static_binary(py::class_<PyStateExpr>& cls, const char* name, const char* help) {
    cls.def_static(
        name,
        [](py::handle lhs, py::handle rhs) { return node(expr::Binary<Tag>{to_state_expr(lhs), to_state_expr(rhs)}); },
        py::arg("lhs"), py::arg("rhs"), signature_doc(std::string(name) + "(lhs, rhs)", help).c_str());
}

}  // namespace

void bind_state_expr(py::module_& m) {
    py::class_<PyStateExpr> cls(m, "StateExpr", py::is_final(),
                                "An immutable expression over named state, evaluated by the engine every frame.");
    // Only the name is stored; nothing is looked up when the expression is built.
    cls.def_static(
        "var", [](py::handle name) { return PyStateExpr{var_expr(to_text(name, "name"))}; }, py::arg("name"),
        signature_doc("var(name)",
                      "The value of a named state: a constant, a bound ValueTracker or another "
                      "expression defined with Scene.add_state.").c_str());
    // The value is narrowed to a 32-bit float, so 0.1 keeps only float precision.
    cls.def_static(
        "const_", [](py::handle value) { return PyStateExpr{const_expr(to_f32(value, "value"))}; },
        py::arg("value"), signature_doc("const_(value)", "A constant, stored as a 32-bit float.").c_str());
    static_binary<ExprTag::Min>(cls, "min", "The smaller operand.");
    static_binary<ExprTag::Max>(cls, "max", "The larger operand.");
    cls.def_static(
        "clamp",
        [](py::handle value, py::handle min, py::handle max) {
            return node(expr::Clamp{to_state_expr(value), to_state_expr(min), to_state_expr(max)});
        },
        py::arg("value"), py::arg("min"), py::arg("max"),
        signature_doc("clamp(value, min, max)",
                      "value limited to [min, max]; evaluating it fails when max < min.").c_str());
    // One builder is registered under both names, so select and where_ build identical Select
    // nodes.
    for (const char* name : {"select", "where_"}) {
        cls.def_static(
            name,
            [](py::handle condition, py::handle if_true, py::handle if_false) {
                return node(expr::Select{to_state_expr(condition), to_state_expr(if_true), to_state_expr(if_false)});
            },
            py::arg("condition"), py::arg("if_true"), py::arg("if_false"),
            signature_doc(std::string(name) + "(condition, if_true, if_false)",
                          "if_true where condition is not 0, else if_false.")
                .c_str());
    }
    cls.def_static(
        "lerp",
        [](py::handle from, py::handle to, py::handle t) {
            return node(expr::Lerp{to_state_expr(from), to_state_expr(to), to_state_expr(t)});
        },
        py::arg("from"), py::arg("to"), py::arg("t"),
        signature_doc("lerp(from, to, t)", "from + (to - from) * t: t = 0 gives from, t = 1 gives to.").c_str());
    // Builds the same Eq node as __eq__, under a named method.
    cls.def(
        "eq_expr", [](const PyStateExpr& self, py::handle other) { return node(expr::Eq{self.expr, to_state_expr(other)}); },
        py::arg("other"),
        signature_doc("eq_expr(self, other)", "1 where the operands differ by at most 1.1920929e-7, else 0.").c_str());
    binary_operator<ExprTag::Eq>(cls, "__eq__",
                                 "1 where self and other differ by at most 1.1920929e-7, else 0.");
    // There is no separate not-equal tag: the result is Select(Eq(self, other), 0, 1). When e is
    // 5, e != 5 evaluates to 0, and when e is 6 it evaluates to 1.
    cls.def(
        "__ne__",
        [](const PyStateExpr& self, py::handle other) {
            return node(expr::Select{make_expr(expr::Eq{self.expr, to_state_expr(other)}), const_expr(0.0f),
                                     const_expr(1.0f)});
        },
        operator_doc("__ne__", "0 where self and other differ by at most 1.1920929e-7, else 1.").c_str());
    binary_operator<ExprTag::Lt>(cls, "__lt__", "1 where self < other, else 0.");
    binary_operator<ExprTag::Le>(cls, "__le__", "1 where self <= other, else 0.");
    binary_operator<ExprTag::Gt>(cls, "__gt__", "1 where self > other, else 0.");
    binary_operator<ExprTag::Ge>(cls, "__ge__", "1 where self >= other, else 0.");
    binary_operator<ExprTag::Add>(cls, "__add__", "self + other.", "__radd__", "other + self.");
    binary_operator<ExprTag::Sub>(cls, "__sub__", "self - other.", "__rsub__", "other - self.");
    binary_operator<ExprTag::Mul>(cls, "__mul__", "self * other.", "__rmul__", "other * self.");
    binary_operator<ExprTag::Div>(cls, "__truediv__", "self / other; evaluating it fails when other is 0.",
                                  "__rtruediv__", "other / self; evaluating it fails when self is 0.");
    cls.def("__neg__", [](const PyStateExpr& self) { return node(expr::Neg{self.expr}); },
            signature_doc("__neg__(self)", "-self.").c_str());
    // __eq__ returns an expression rather than a bool, so __hash__ is set to None. This makes
    // StateExpr unhashable, and it cannot be a dict key or a set member.
    cls.attr("__hash__") = py::none();
    unary_method<ExprTag::Sin>(cls, "sin", "The sine of this expression, taken in radians.");
    unary_method<ExprTag::Cos>(cls, "cos", "The cosine of this expression, taken in radians.");
    unary_method<ExprTag::Abs>(cls, "abs", "The absolute value of this expression.");
    // Worked values: an input of 0.5 gives 0.25 * 2 = 0.5, and an input of 2 clamps to u = 1 and
    // gives 1.
    unary_method<ExprTag::Smoothstep>(cls, "smoothstep",
                                      "u * u * (3 - 2 * u) with u this expression clamped to [0, 1]: an eased "
                                      "step from 0 to 1.");
}

void bind_state_value(py::module_& m) {
    py::class_<PyStateValue> cls(m, "StateValue", py::is_final(), "The latest value of a named state.");
    // Only a float conversion happens here, with no finiteness check.
    cls.def(py::init([](py::handle value) { return PyStateValue{to_f32(value, "value")}; }), py::arg("value"),
            signature_doc("__init__(self, value)",
                          "Holds value; Scene.add_state returns the ones that follow a named state.").c_str());
    // Widens the stored 32-bit float back to a Python float.
    cls.def(
        "get_value", [](const PyStateValue& self) { return static_cast<double>(self.value); },
        signature_doc("get_value(self)", "The value held.").c_str());
}

void bind_dynamic_circle(py::module_& m) {
    py::class_<PyDynamicCircle> cls(m, "DynamicCircle", py::is_final(),
                                    "A circle whose centre and radius are state expressions.");
    // All four conversions finish before take_shape_id runs, so an argument that fails to convert
    // stops construction before any id is taken.
    cls.def(py::init([](py::handle x, py::handle y, py::handle radius, py::handle color) {
                DynamicCircle c{to_state_expr(x), to_state_expr(y), to_state_expr(radius), to_color(color, "color")};
                c.shape_id = take_shape_id();
                return PyDynamicCircle{std::move(c)};
            }),
            py::arg("x"), py::arg("y"), py::arg("radius"), py::arg("color"),
            signature_doc("__init__(self, x, y, radius, color)",
                          "x, y and radius are StateExprs or numbers; add it with Scene.add_dynamic_expr.\n\n"
                          "x, y: the centre, in world units (pixels in a pixel-mode scene).\n"
                          "radius: in the same units; evaluated every frame.\n"
                          "color: the fill Color.")
                .c_str());
}

}  // namespace korvel::py_bind
