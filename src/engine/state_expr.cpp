/*
 * Evaluates state-expression trees against a StateStore by recursive descent. A fresh Evaluator
 * per call resolves names first among stored values, then among definitions, and evaluates their
 * trees while a stack of active names catches cycles. Operands are evaluated in a fixed order, the
 * first error returns unchanged, and every value passes a finiteness check. Nothing is cached,
 * between calls or within one.
 */
#include "engine/state_expr.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/float_text.hpp"
#include "engine/overloaded.hpp"

namespace korvel {

namespace {

// Divisors and Eq differences whose magnitude is at most this count as zero.
constexpr float kZeroThreshold = 1.1920929e-7f;

// Every produced value passes through here, so inf or NaN from constants, stored values or
// arithmetic becomes an error.
Result<float> finite(float v) {
    if (!std::isfinite(v)) return value_error("state expression produced a non-finite value");
    return v;
}

template <ExprTag Tag>
float apply(float a) {
    if constexpr (Tag == ExprTag::Neg) return -a;
    if constexpr (Tag == ExprTag::Sin) return std::sin(a);
    if constexpr (Tag == ExprTag::Cos) return std::cos(a);
    if constexpr (Tag == ExprTag::Abs) return std::fabs(a);
    // Clamps first, so inputs below 0 give 0 and inputs above 1 give 1; 0.5 gives 0.25·2 = 0.5.
    if constexpr (Tag == ExprTag::Smoothstep) {
        const float u = std::clamp(a, 0.0f, 1.0f);
        return u * u * (3.0f - 2.0f * u);
    }
}

template <ExprTag Tag>
float apply(float a, float b) {
    if constexpr (Tag == ExprTag::Add) return a + b;
    if constexpr (Tag == ExprTag::Sub) return a - b;
    if constexpr (Tag == ExprTag::Mul) return a * b;
    if constexpr (Tag == ExprTag::Min) return std::min(a, b);
    if constexpr (Tag == ExprTag::Max) return std::max(a, b);
    // Comparisons yield 1 or 0, which Select reads as true or false.
    if constexpr (Tag == ExprTag::Lt) return a < b ? 1.0f : 0.0f;
    if constexpr (Tag == ExprTag::Le) return a <= b ? 1.0f : 0.0f;
    if constexpr (Tag == ExprTag::Gt) return a > b ? 1.0f : 0.0f;
    if constexpr (Tag == ExprTag::Ge) return a >= b ? 1.0f : 0.0f;
    // Eq is a tolerance test rather than exact equality, while Lt, Le, Gt and Ge compare exactly.
    if constexpr (Tag == ExprTag::Eq) return std::fabs(a - b) <= kZeroThreshold ? 1.0f : 0.0f;
}

class Evaluator {
public:
    explicit Evaluator(const StateStore& store) : store_(store) {}

    Result<float> name(std::string_view name) {
        // A stored value wins over a definition with the same name.
        if (auto it = store_.values.find(name); it != store_.values.end()) return finite(it->second);
        auto def = store_.definitions.find(name);
        if (def == store_.definitions.end()) return value_error("unknown state name: " + std::string(name));
        // A name already on the stack means its definition reaches itself. With a defined as b and
        // b defined as a, evaluating a pushes a, then b, and fails at a.
        if (std::ranges::find(active_, name) != active_.end()) {
            return value_error("cyclic state dependency detected at: " + std::string(name));
        }
        active_.push_back(name);
        Result<float> result = eval(def->second);
        // Popping after the call lets the same name appear in sibling branches without counting as
        // a cycle.
        active_.pop_back();
        return result;
    }

    Result<float> eval(const StateExpr& e) {
        return std::visit(Overloaded{
                              [](const expr::Const& n) { return finite(n.value); },
                              [this](const expr::Var& n) { return name(n.name); },
                              [this](const expr::Div& n) -> Result<float> {
                                  // The divisor is evaluated first, so a zero divisor is reported
                                  // even when the dividend would also fail.
                                  const Result<float> b = eval(n.b);
                                  if (!b) return b;
                                  if (std::fabs(*b) <= kZeroThreshold) {
                                      return value_error("state expression attempted division by zero");
                                  }
                                  const Result<float> a = eval(n.a);
                                  if (!a) return a;
                                  return finite(*a / *b);
                              },
                              [this]<ExprTag Tag>(const expr::Binary<Tag>& n) -> Result<float> {
                                  const Result<float> a = eval(n.a);
                                  if (!a) return a;
                                  const Result<float> b = eval(n.b);
                                  if (!b) return b;
                                  return finite(apply<Tag>(*a, *b));
                              },
                              [this]<ExprTag Tag>(const expr::Unary<Tag>& n) -> Result<float> {
                                  const Result<float> a = eval(n.a);
                                  if (!a) return a;
                                  return finite(apply<Tag>(*a));
                              },
                              [this](const expr::Clamp& n) -> Result<float> {
                                  const Result<float> v = eval(n.value);
                                  if (!v) return v;
                                  const Result<float> lo = eval(n.min);
                                  if (!lo) return lo;
                                  const Result<float> hi = eval(n.max);
                                  if (!hi) return hi;
                                  // Bound order is checked only after all three operands succeed,
                                  // so an operand error takes precedence.
                                  if (*hi < *lo) {
                                      return value_error("clamp bounds: min " + shortest_float_text(*lo) +
                                                         " must be <= max " + shortest_float_text(*hi));
                                  }
                                  return finite(std::clamp(*v, *lo, *hi));
                              },
                              [this](const expr::Select& n) -> Result<float> {
                                  const Result<float> condition = eval(n.condition);
                                  if (!condition) return condition;
                                  // Only the chosen branch is evaluated, so errors in the other
                                  // branch never surface. Any nonzero condition picks if_true.
                                  return eval(*condition != 0.0f ? n.if_true : n.if_false);
                              },
                              [this](const expr::Lerp& n) -> Result<float> {
                                  const Result<float> from = eval(n.from);
                                  if (!from) return from;
                                  const Result<float> to = eval(n.to);
                                  if (!to) return to;
                                  const Result<float> t = eval(n.t);
                                  if (!t) return t;
                                  // t is not clamped, so t = 2 from 0 to 10 gives 20.
                                  return finite(*from + (*to - *from) * *t);
                              },
                          },
                          static_cast<const ExprNode::variant&>(*e.node));
    }

private:
    const StateStore& store_;
    std::vector<std::string_view> active_;  // names under evaluation
};

}  // namespace

Result<float> evaluate(const StateExpr& expr, const StateStore& store) { return Evaluator(store).eval(expr); }

Result<float> evaluate_name(std::string_view name, const StateStore& store) { return Evaluator(store).name(name); }

}  // namespace korvel
