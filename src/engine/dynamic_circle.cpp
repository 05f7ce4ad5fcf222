/*
 * Evaluates x, y and radius against the store in that order, returning the first error. It then
 * refuses a radius that is NaN, infinite, zero or negative, and builds a layer-0 Circle record
 * with the circle's colour and id.
 */
#include "engine/dynamic_circle.hpp"

#include <cmath>

namespace korvel {

Result<ShapeRecord> evaluate_circle(const DynamicCircle& circle, const StateStore& store) {
    const Result<float> x = evaluate(circle.x, store);
    if (!x) return std::unexpected(x.error());
    const Result<float> y = evaluate(circle.y, store);
    if (!y) return std::unexpected(y.error());
    const Result<float> radius = evaluate(circle.radius, store);
    if (!radius) return std::unexpected(radius.error());
    if (!std::isfinite(*radius) || !(*radius > 0.0f)) {
        return value_error("DynamicCircle radius must evaluate to a finite value > 0");
    }
    return ShapeRecord{prim::Circle{*x, *y, *radius, circle.color}, circle.shape_id, 0};
}

}  // namespace korvel
