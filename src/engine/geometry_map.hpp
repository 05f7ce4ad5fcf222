#pragma once
// Walks the geometry of a record in scene coordinates: every point and every length, for the
// kinds that live in scene units. Fractals and surfaces keep their own coordinates and are
// not visited.
#include <type_traits>
#include <variant>

#include "engine/shape_record.hpp"

namespace korvel {

// `point(float& x, float& y)` is called for each point, `length(float& v)` for each length.
template <class PointFn, class LengthFn>
void map_geometry(Primitive& primitive, PointFn&& point, LengthFn&& length) {
    // Shared point and command lists are copied before they change (see SharedVector).
    const auto path = [&point](SharedVector<PathCommand>& commands) {
        for (PathCommand& c : commands.mutate()) {
            for (int i = 0; i < 2 * command_point_count(c.tag); i += 2) point(c.v[i], c.v[i + 1]);
        }
    };
    std::visit(
        [&](auto& p) {
            using T = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<T, prim::Circle>) {
                point(p.x, p.y);
                length(p.radius);
            } else if constexpr (std::is_same_v<T, prim::Rectangle>) {
                point(p.cx, p.cy);
                length(p.width);
                length(p.height);
            } else if constexpr (std::is_same_v<T, prim::Line>) {
                point(p.x1, p.y1);
                point(p.x2, p.y2);
                length(p.thickness);
            } else if constexpr (std::is_same_v<T, prim::Text>) {
                point(p.cx, p.cy);
                length(p.size);
            } else if constexpr (std::is_same_v<T, prim::Polygon>) {
                for (Point& pt : p.points.mutate()) point(pt.x, pt.y);
            } else if constexpr (std::is_same_v<T, prim::Outline>) {
                path(p.commands);
            } else if constexpr (std::is_same_v<T, prim::StrokedPath>) {
                path(p.commands);
                length(p.thickness);
            }
        },
        primitive);
}

}  // namespace korvel
