/*
 * Finishes a frame's render state: it reports a repeated shape id, sorts items into drawing order,
 * and maps pixel coordinates to world units through map_geometry.
 */
#include "engine/render_state.hpp"

#include <algorithm>

#include "engine/geometry_map.hpp"
#include "engine/registry.hpp"

namespace korvel {

std::optional<std::string> duplicate_id_error(const RenderState& state) {
    const auto id = first_repeated_id(state);
    if (!id) return std::nullopt;
    return "render state contains duplicate shape id " + std::to_string(*id) +
           "; dynamic and updater callbacks must return fresh shapes";
}

void sort_drawing_order(RenderState& state) {
    std::ranges::stable_sort(state, [](const RenderItem& a, const RenderItem& b) {
        // Layer decides first; within a layer the shape id breaks the tie, so items come out in id
        // order whatever order they were produced in.
        return a.layer != b.layer ? a.layer < b.layer : a.shape_id < b.shape_id;
    });
}

void map_pixels_to_world(RenderState& state, std::uint32_t width, std::uint32_t height) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float half_w = w / 2.0f;
    const float half_h = h / 2.0f;
    // Half the shorter side is one world unit: for 1920x1080 the scale is 540, so pixel (960, 540)
    // maps to (0, 0) and (1500, 0) maps to (1, 1), with y flipped upward.
    const float scale = std::min(w, h) / 2.0f;
    for (RenderItem& item : state) {
        map_geometry(
            item.primitive,
            [&](float& x, float& y) {
                x = (x - half_w) / scale;
                y = (half_h - y) / scale;
            },
            [scale](float& v) { v /= scale; });
    }
}

}  // namespace korvel
