/*
 * Scales a record's opacity by k through std::visit: fractal kinds multiply their alpha field, and
 * every other kind multiplies its colour's alpha.
 */
#include "engine/opacity.hpp"

#include <type_traits>

namespace korvel {

void scale_opacity(Primitive& primitive, float k) {
    std::visit(
        [k](auto& shape) {
            using Kind = std::decay_t<decltype(shape)>;
            if constexpr (std::is_same_v<Kind, prim::Mandelbrot> || std::is_same_v<Kind, prim::Julia>) {
                shape.alpha *= k;
            } else {
                shape.color.a *= k;
            }
        },
        primitive);
}

}  // namespace korvel
