#pragma once
// State expressions: immutable trees over named values that the engine evaluates itself,
// so shapes can follow animated values without calling back into the script.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/error.hpp"

namespace korvel {

struct ExprNode;

// A handle on an immutable tree; copies share the nodes, which nobody can change.
struct StateExpr {
    std::shared_ptr<const ExprNode> node;
};

// Node kinds in tag order (the variant index of ExprNode).
enum class ExprTag : std::uint8_t {
    Const, Var, Add, Sub, Mul, Div, Neg, Min, Max, Clamp, Select,
    Lt, Le, Gt, Ge, Eq, Sin, Cos, Abs, Smoothstep, Lerp,
};

namespace expr {

struct Const {
    float value;
};
struct Var {
    std::string name;
};
template <ExprTag>
struct Unary {
    StateExpr a;
};
template <ExprTag>
struct Binary {
    StateExpr a, b;
};
struct Clamp {
    StateExpr value, min, max;
};
struct Select {
    StateExpr condition, if_true, if_false;
};
struct Lerp {
    StateExpr from, to, t;
};

using Add = Binary<ExprTag::Add>;
using Sub = Binary<ExprTag::Sub>;
using Mul = Binary<ExprTag::Mul>;
using Div = Binary<ExprTag::Div>;
using Neg = Unary<ExprTag::Neg>;
using Min = Binary<ExprTag::Min>;
using Max = Binary<ExprTag::Max>;
using Lt = Binary<ExprTag::Lt>;
using Le = Binary<ExprTag::Le>;
using Gt = Binary<ExprTag::Gt>;
using Ge = Binary<ExprTag::Ge>;
using Eq = Binary<ExprTag::Eq>;
using Sin = Unary<ExprTag::Sin>;
using Cos = Unary<ExprTag::Cos>;
using Abs = Unary<ExprTag::Abs>;
using Smoothstep = Unary<ExprTag::Smoothstep>;

}  // namespace expr

struct ExprNode : std::variant<expr::Const, expr::Var, expr::Add, expr::Sub, expr::Mul, expr::Div, expr::Neg,
                               expr::Min, expr::Max, expr::Clamp, expr::Select, expr::Lt, expr::Le, expr::Gt,
                               expr::Ge, expr::Eq, expr::Sin, expr::Cos, expr::Abs, expr::Smoothstep, expr::Lerp> {
    using variant::variant;
};

// A tree with `node` at its root.
template <class Node>
StateExpr make_expr(Node node) {
    return {std::make_shared<const ExprNode>(std::move(node))};
}
inline StateExpr const_expr(float value) { return make_expr(expr::Const{value}); }
inline StateExpr var_expr(std::string name) { return make_expr(expr::Var{std::move(name)}); }

// The scene's named values and named definitions, keyed by exact text.
struct StateStore {
    std::map<std::string, float, std::less<>> values;
    std::map<std::string, StateExpr, std::less<>> definitions;
};

// The value of a tree; the first error (unknown name, cycle, division by zero, clamp bounds,
// non-finite value) stops the evaluation and is the result.
Result<float> evaluate(const StateExpr& expr, const StateStore& store);
// The value of a name, as evaluating Var(name).
Result<float> evaluate_name(std::string_view name, const StateStore& store);

}  // namespace korvel
