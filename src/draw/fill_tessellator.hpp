#pragma once
// Even-odd fill of flattened paths, self-intersections and holes included.
#include <cstdint>
#include <vector>

#include "draw/draw_item.hpp"
#include "draw/flat_path.hpp"
#include "os/interrupt.hpp"

namespace korvel {

// Triangles covering the points inside an odd number of the path's contours (open
// contours count as closed); every vertex carries `color`. Empty when tessellation fails, and
// when `poller` says stop: it is asked between groups of contours that no other group's bounds
// reach, which are tessellated one after another.
Mesh tessellate_fill(const FlatPath& path, const Color& color, InterruptPoller* poller = nullptr);

// The path's contours in groups whose bounding boxes are apart from every other group's (cut
// again and again along gaps in x and in y), each group's contours in path order. A point lies
// inside the contours of at most one group, so the groups' even-odd fills together cover what the
// whole path's does.
std::vector<std::vector<std::uint32_t>> separate_contour_groups(const FlatPath& path);

}  // namespace korvel
