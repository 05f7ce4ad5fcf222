#include "engine/state_expr.hpp"

#include <algorithm>
#include <cmath>

#include "engine/float_text.hpp"

namespace korvel {

StateExpr const_expr(float value) {
    auto node = std::make_shared<ExprNode>();
    node->value = value;
    return {std::move(node)};
}

StateExpr var_expr(std::string name) {
    auto node = std::make_shared<ExprNode>();
    node->tag = ExprTag::Var;
    node->name = std::move(name);
    return {std::move(node)};
}

StateExpr op_expr(ExprTag tag, std::vector<StateExpr> operands) {
    auto node = std::make_shared<ExprNode>();
    node->tag = tag;
    node->operands = std::move(operands);
    return {std::move(node)};
}

namespace {

constexpr float kZeroThreshold = 1.1920929e-7f;

class Evaluator {
public:
    explicit Evaluator(const StateStore& store) : store_(store) {}

    Result<float> name(std::string_view name) {
        if (auto it = store_.values.find(name); it != store_.values.end()) return finite(it->second);
        auto def = store_.definitions.find(name);
        if (def == store_.definitions.end()) return value_error("unknown state name: " + std::string(name));
        if (std::ranges::find(active_, name) != active_.end()) {
            return value_error("cyclic state dependency detected at: " + std::string(name));
        }
        active_.push_back(name);
        Result<float> result = node(*def->second.node);
        active_.pop_back();
        return result;
    }

    Result<float> node(const ExprNode& n) {
        const auto& ops = n.operands;
        switch (n.tag) {
            case ExprTag::Const: return finite(n.value);
            case ExprTag::Var: return name(n.name);
            case ExprTag::Div: {
                const Result<float> b = eval(ops[1]);
                if (!b) return b;
                if (std::fabs(*b) <= kZeroThreshold) return value_error("state expression attempted division by zero");
                const Result<float> a = eval(ops[0]);
                if (!a) return a;
                return finite(*a / *b);
            }
            case ExprTag::Select: {
                const Result<float> condition = eval(ops[0]);
                if (!condition) return condition;
                return eval(*condition != 0.0f ? ops[1] : ops[2]);
            }
            case ExprTag::Clamp: {
                const Result<float> v = eval(ops[0]);
                if (!v) return v;
                const Result<float> lo = eval(ops[1]);
                if (!lo) return lo;
                const Result<float> hi = eval(ops[2]);
                if (!hi) return hi;
                if (*hi < *lo) {
                    return value_error("clamp bounds: min " + shortest_float_text(*lo) + " must be <= max " +
                                       shortest_float_text(*hi));
                }
                return finite(std::clamp(*v, *lo, *hi));
            }
            case ExprTag::Lerp: {
                const Result<float> from = eval(ops[0]);
                if (!from) return from;
                const Result<float> to = eval(ops[1]);
                if (!to) return to;
                const Result<float> t = eval(ops[2]);
                if (!t) return t;
                return finite(*from + (*to - *from) * *t);
            }
            case ExprTag::Neg:
            case ExprTag::Sin:
            case ExprTag::Cos:
            case ExprTag::Abs:
            case ExprTag::Smoothstep: {
                const Result<float> a = eval(ops[0]);
                if (!a) return a;
                return finite(unary(n.tag, *a));
            }
            default: {
                const Result<float> a = eval(ops[0]);
                if (!a) return a;
                const Result<float> b = eval(ops[1]);
                if (!b) return b;
                return finite(binary(n.tag, *a, *b));
            }
        }
    }

private:
    Result<float> eval(const StateExpr& e) { return node(*e.node); }

    static Result<float> finite(float v) {
        if (!std::isfinite(v)) return value_error("state expression produced a non-finite value");
        return v;
    }

    static float unary(ExprTag tag, float a) {
        switch (tag) {
            case ExprTag::Neg: return -a;
            case ExprTag::Sin: return std::sin(a);
            case ExprTag::Cos: return std::cos(a);
            case ExprTag::Abs: return std::fabs(a);
            default: {
                const float u = std::clamp(a, 0.0f, 1.0f);
                return u * u * (3.0f - 2.0f * u);
            }
        }
    }

    static float binary(ExprTag tag, float a, float b) {
        switch (tag) {
            case ExprTag::Add: return a + b;
            case ExprTag::Sub: return a - b;
            case ExprTag::Mul: return a * b;
            case ExprTag::Min: return std::min(a, b);
            case ExprTag::Max: return std::max(a, b);
            case ExprTag::Lt: return a < b ? 1.0f : 0.0f;
            case ExprTag::Le: return a <= b ? 1.0f : 0.0f;
            case ExprTag::Gt: return a > b ? 1.0f : 0.0f;
            case ExprTag::Ge: return a >= b ? 1.0f : 0.0f;
            default: return std::fabs(a - b) <= kZeroThreshold ? 1.0f : 0.0f;  // Eq
        }
    }

    const StateStore& store_;
    std::vector<std::string_view> active_;  // names under evaluation
};

}  // namespace

Result<float> evaluate(const StateExpr& expr, const StateStore& store) { return Evaluator(store).node(*expr.node); }

Result<float> evaluate_name(std::string_view name, const StateStore& store) { return Evaluator(store).name(name); }

}  // namespace korvel
