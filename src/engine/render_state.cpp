#include "engine/render_state.hpp"

#include <algorithm>
#include <type_traits>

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
        return a.layer != b.layer ? a.layer < b.layer : a.shape_id < b.shape_id;
    });
}

namespace {

// Points a command carries; tags other than the five known ones read as LineTo.
int points_used(std::uint32_t tag) {
    switch (static_cast<PathTag>(tag)) {
        case PathTag::QuadTo: return 2;
        case PathTag::CubicTo: return 3;
        case PathTag::Close: return 0;
        default: return 1;
    }
}

struct PixelMapping {
    float half_w, half_h, scale;

    void point(float& x, float& y) const {
        x = (x - half_w) / scale;
        y = (half_h - y) / scale;
    }
    void length(float& v) const { v /= scale; }

    void path(SharedVector<PathCommand>& commands) const {
        for (PathCommand& c : commands.mutate()) {
            for (int i = 0; i < 2 * points_used(c.tag); i += 2) point(c.v[i], c.v[i + 1]);
        }
    }
};

}  // namespace

void map_pixels_to_world(RenderState& state, std::uint32_t width, std::uint32_t height) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const PixelMapping map{w / 2.0f, h / 2.0f, std::min(w, h) / 2.0f};
    for (RenderItem& item : state) {
        std::visit(
            [&map](auto& p) {
                using T = std::decay_t<decltype(p)>;
                if constexpr (std::is_same_v<T, prim::Circle>) {
                    map.point(p.x, p.y);
                    map.length(p.radius);
                } else if constexpr (std::is_same_v<T, prim::Rectangle>) {
                    map.point(p.cx, p.cy);
                    map.length(p.width);
                    map.length(p.height);
                } else if constexpr (std::is_same_v<T, prim::Line>) {
                    map.point(p.x1, p.y1);
                    map.point(p.x2, p.y2);
                    map.length(p.thickness);
                } else if constexpr (std::is_same_v<T, prim::Text>) {
                    map.point(p.cx, p.cy);
                    map.length(p.size);
                } else if constexpr (std::is_same_v<T, prim::Polygon>) {
                    for (Point& pt : p.points.mutate()) map.point(pt.x, pt.y);
                } else if constexpr (std::is_same_v<T, prim::Outline>) {
                    map.path(p.commands);
                } else if constexpr (std::is_same_v<T, prim::StrokedPath>) {
                    map.path(p.commands);
                    map.length(p.thickness);
                }
            },
            item.primitive);
    }
}

}  // namespace korvel
