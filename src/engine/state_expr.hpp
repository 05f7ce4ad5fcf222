#pragma once
// State expressions: immutable trees over named values that the engine evaluates itself,
// so shapes can follow animated values without calling back into the script.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/error.hpp"

namespace korvel {

// Node kinds in tag order; the operands each takes are listed with the node constructors below.
enum class ExprTag : std::uint8_t {
    Const, Var, Add, Sub, Mul, Div, Neg, Min, Max, Clamp, Select,
    Lt, Le, Gt, Ge, Eq, Sin, Cos, Abs, Smoothstep, Lerp,
};

struct ExprNode;

// A handle on an immutable tree; copies share the nodes, which nobody can change.
struct StateExpr {
    std::shared_ptr<const ExprNode> node;
};

struct ExprNode {
    ExprTag tag = ExprTag::Const;
    float value = 0.0f;        // Const
    std::string name;          // Var
    std::vector<StateExpr> operands;
};

StateExpr const_expr(float value);
StateExpr var_expr(std::string name);
// Add..Max, Lt..Eq take (a, b); Neg, Sin, Cos, Abs, Smoothstep take (a); Clamp (value, min,
// max); Select (condition, if_true, if_false); Lerp (from, to, t).
StateExpr op_expr(ExprTag tag, std::vector<StateExpr> operands);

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
