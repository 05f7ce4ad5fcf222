#pragma once
// Paths of commands flattened into polylines: the common input of fill and stroke tessellation.
#include <cstddef>
#include <span>
#include <vector>

#include "engine/shape_record.hpp"

namespace korvel {

// Maximum distance in scene units between a curve and its flattening.
inline constexpr float kCurveTolerance = 0.001f;

// One sub-path: `count` points of FlatPath::points starting at `first`.
struct Contour {
    std::size_t first = 0;
    std::size_t count = 0;
    bool closed = false;
};

struct FlatPath {
    std::vector<Point> points;
    std::vector<Contour> contours;

    void clear() {
        points.clear();
        contours.clear();
    }
    std::span<const Point> contour_points(const Contour& c) const { return {points.data() + c.first, c.count}; }
};

// Walks the commands into `out` (cleared first), flattening curves within `tolerance`.
// Drawing commands before the first MoveTo and after a Close are ignored; unknown tags
// act as LineTo. Returns false, leaving `out` unusable, when a point that enters the
// path is not finite.
[[nodiscard]] bool flatten_path(std::span<const PathCommand> commands, float tolerance, FlatPath& out);

// One closed contour through `points`; false when a point is not finite.
[[nodiscard]] bool closed_polygon_path(std::span<const Point> points, FlatPath& out);

}  // namespace korvel
