/*
 * Checks the state-expression evaluator. A StateStore holds plain values and named definitions.
 * evaluate walks an expression tree, and evaluate_name starts from a name. Lookups try values
 * before definitions and follow definitions recursively with cycle detection. Each result is
 * either a float or the first error met, with operands taken left to right. A second part checks
 * evaluate_circle, which evaluates a DynamicCircle's expressions into a circle record.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/state_expr.hpp"

namespace korvel {
namespace {

StateExpr c(float v) { return const_expr(v); }
StateExpr v(const char* name) { return var_expr(name); }
template <class Node>
StateExpr op(Node node) {
    return make_expr(std::move(node));
}

// Folds both outcomes into one string: a value through std::to_string (six decimals, as in
// 2.000000) or the error message. One comparison then checks either kind.
std::string outcome(const Result<float>& r) { return r ? std::to_string(*r) : r.error().message; }

TEST(StateExpr, EvaluatesEveryNode) {
    StateStore store;
    store.values["x"] = 2.0f;
    // y is a definition, x * 3, so reading y evaluates it against x = 2 and gives 6.
    store.definitions["y"] = op(expr::Mul{v("x"), c(3)});
    struct Case {
        StateExpr expr;
        float value;
    };
    // Comparisons give 1 or 0. Select takes its second operand for any nonzero condition, -1
    // included, and its third for 0. Eq counts 1.0000001 as equal to 1 but not 1.001. Smoothstep
    // clamps, giving 1 at 4. Lerp(2, 4, 0.25) is 2 + 2·0.25 = 2.5.
    const Case cases[] = {
        {c(1.5f), 1.5f},
        {v("y"), 6.0f},
        {op(expr::Add{v("x"), c(1)}), 3.0f},
        {op(expr::Sub{c(1), v("x")}), -1.0f},
        {op(expr::Div{c(1), v("x")}), 0.5f},
        {op(expr::Neg{v("x")}), -2.0f},
        {op(expr::Min{v("x"), c(1)}), 1.0f},
        {op(expr::Max{v("x"), c(1)}), 2.0f},
        {op(expr::Clamp{c(5), c(1), c(3)}), 3.0f},
        {op(expr::Select{c(0), c(7), c(8)}), 8.0f},
        {op(expr::Select{c(-1), c(7), c(8)}), 7.0f},
        {op(expr::Lt{c(1), c(2)}), 1.0f},
        {op(expr::Le{c(2), c(2)}), 1.0f},
        {op(expr::Gt{c(1), c(2)}), 0.0f},
        {op(expr::Ge{c(1), c(2)}), 0.0f},
        {op(expr::Eq{c(1.0000001f), c(1)}), 1.0f},
        {op(expr::Eq{c(1.001f), c(1)}), 0.0f},
        {op(expr::Sin{c(0)}), 0.0f},
        {op(expr::Cos{c(0)}), 1.0f},
        {op(expr::Abs{c(-3)}), 3.0f},
        {op(expr::Smoothstep{c(0.5f)}), 0.5f},
        {op(expr::Smoothstep{c(4)}), 1.0f},
        {op(expr::Lerp{c(2), c(4), c(0.25f)}), 2.5f},
    };
    for (const Case& k : cases) {
        const Result<float> r = evaluate(k.expr, store);
        ASSERT_TRUE(r) << r.error().message;
        EXPECT_EQ(*r, k.value);
    }
}

TEST(StateExpr, FirstErrorWins) {
    StateStore store;
    store.values["zero"] = 0.0f;
    // a and b refer to each other, so reading a goes a, b, a and reports a, the first name met
    // again on its own path. Started from b, the same loop is reported at b.
    store.definitions["a"] = v("b");
    store.definitions["b"] = op(expr::Add{c(1), v("a")});
    store.definitions["self"] = v("self");
    struct Case {
        StateExpr expr;
        const char* message;
    };
    // A divisor of 1e-8 counts as zero but 1e-6 does not. Even an unknown dividend is not reported
    // when the divisor fails. Clamp prints its bounds in short form, 0.1 and -2.5. A product
    // overflowing to infinity and an infinite constant fail with the same message.
    const Case cases[] = {
        {v("missing"), "unknown state name: missing"},
        {v("a"), "cyclic state dependency detected at: a"},
        {v("self"), "cyclic state dependency detected at: self"},
        {op(expr::Div{v("x"), c(0)}), "state expression attempted division by zero"},
        // The divisor is checked before the dividend is looked at.
        {op(expr::Div{v("missing"), c(1e-8f)}), "state expression attempted division by zero"},
        {op(expr::Div{v("missing"), c(1e-6f)}), "unknown state name: missing"},
        {op(expr::Clamp{c(5), c(3), c(1)}), "clamp bounds: min 3 must be <= max 1"},
        {op(expr::Clamp{c(5), c(0.1f), c(-2.5f)}), "clamp bounds: min 0.1 must be <= max -2.5"},
        {op(expr::Mul{c(1e30f), c(1e30f)}), "state expression produced a non-finite value"},
        {c(std::numeric_limits<float>::infinity()), "state expression produced a non-finite value"},
        // Operands are evaluated left to right; a Select looks only at the chosen branch.
        {op(expr::Add{v("u1"), v("u2")}), "unknown state name: u1"},
        {op(expr::Select{c(1), c(2), v("missing")}), "2.000000"},
        {op(expr::Div{c(1), v("zero")}), "state expression attempted division by zero"},
    };
    for (const Case& k : cases) EXPECT_EQ(outcome(evaluate(k.expr, store)), k.message);
    EXPECT_EQ(outcome(evaluate_name("b", store)), "cyclic state dependency detected at: b");
}

TEST(StateExpr, ValuesShadowDefinitions) {
    StateStore store;
    store.values["n"] = 4.0f;
    store.definitions["n"] = c(9);
    // n is both a value and a definition; the value, 4, wins over the definition's 9.
    EXPECT_EQ(*evaluate_name("n", store), 4.0f);
    // The same name may be visited twice when it is not its own ancestor.
    store.definitions["twice"] = op(expr::Add{v("half"), v("half")});
    store.definitions["half"] = op(expr::Mul{v("n"), c(0.5f)});
    // half reads the shadowing value, 4 · 0.5 = 2, and twice adds it to itself to give 4.
    EXPECT_EQ(*evaluate_name("twice", store), 4.0f);
}

}  // namespace
}  // namespace korvel

#include "engine/dynamic_circle.hpp"

namespace korvel {
namespace {

TEST(DynamicCircle, EvaluatesToACircleRecordOrFails) {
    StateStore store;
    store.values["x"] = 0.25f;
    const Color color{0.5f, 0.5f, 0.5f, 1.0f};
    // The DynamicCircle is given x, y and radius expressions, a color and a shape id in that
    // order. The result is a Circle record with those values on layer 0.
    const Result<ShapeRecord> ok = evaluate_circle({var_expr("x"), const_expr(-1), const_expr(0.1f), color, 42}, store);
    ASSERT_TRUE(ok);
    const auto& circle = std::get<prim::Circle>(ok->primitive);
    EXPECT_EQ(circle.x, 0.25f);
    EXPECT_EQ(circle.y, -1.0f);
    EXPECT_EQ(circle.radius, 0.1f);
    EXPECT_EQ(circle.color.r, 0.5f);
    EXPECT_EQ(ok->shape_id, 42u);
    EXPECT_EQ(ok->layer, 0);

    struct Case {
        DynamicCircle circle;
        const char* message;
    };
    // x is evaluated before y, so when both names are unknown a is reported. A radius of 0 and a
    // radius of -1 both fail the check that it be finite and above 0.
    const Case cases[] = {
        {{var_expr("a"), var_expr("b"), const_expr(0), color, 1}, "unknown state name: a"},
        {{var_expr("x"), var_expr("b"), const_expr(0), color, 1}, "unknown state name: b"},
        {{var_expr("x"), var_expr("x"), const_expr(0), color, 1},
         "DynamicCircle radius must evaluate to a finite value > 0"},
        {{var_expr("x"), var_expr("x"), const_expr(-1), color, 1},
         "DynamicCircle radius must evaluate to a finite value > 0"},
    };
    for (const Case& c : cases) EXPECT_EQ(evaluate_circle(c.circle, store).error().message, c.message);
}

}  // namespace
}  // namespace korvel
