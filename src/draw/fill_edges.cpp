#include "draw/fill_edges.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace korvel {
namespace {

struct Box {
    float left, right, bottom, top;
};

Box box_of(std::span<const Point> points) {
    Box b{points[0].x, points[0].x, points[0].y, points[0].y};
    for (const Point& p : points) {
        b.left = std::min(b.left, p.x);
        b.right = std::max(b.right, p.x);
        b.bottom = std::min(b.bottom, p.y);
        b.top = std::max(b.top, p.y);
    }
    return b;
}

// Interiors overlap; boxes that only touch do not.
bool overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

double twice_area(std::span<const Point> points) {
    double sum = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % points.size()];
        sum += double{a.x} * b.y - double{b.x} * a.y;
    }
    return sum;
}

// Whether any two boxes overlap, found through a grid of about one cell per box; gives up
// (true: the contours keep their own turn) when boxes crowd the cells, which would make the
// check quadratic.
bool any_boxes_overlap(const std::vector<Box>& boxes) {
    if (boxes.size() < 2) return false;
    Box all = boxes[0];
    for (const Box& b : boxes) all = {std::min(all.left, b.left), std::max(all.right, b.right),
                                      std::min(all.bottom, b.bottom), std::max(all.top, b.top)};
    const int side = std::clamp(static_cast<int>(std::ceil(std::sqrt(static_cast<double>(boxes.size())))), 1, 1024);
    const double cell_w = (double{all.right} - all.left) / side, cell_h = (double{all.top} - all.bottom) / side;
    if (!(cell_w > 0 && cell_h > 0)) return true;
    // In double: coordinates near the float limit have differences beyond it.
    const auto cell_of = [side](double offset, double cell) {
        return static_cast<int>(std::clamp(offset / cell, 0.0, static_cast<double>(side - 1)));
    };
    const auto column = [&](float x) { return cell_of(double{x} - all.left, cell_w); };
    const auto row = [&](float y) { return cell_of(double{y} - all.bottom, cell_h); };
    std::vector<std::vector<std::uint32_t>> cells(static_cast<std::size_t>(side) * side);
    std::size_t entries = 0;
    for (std::uint32_t i = 0; i < boxes.size(); ++i) {
        const Box& b = boxes[i];
        for (int r = row(b.bottom); r <= row(b.top); ++r) {
            for (int c = column(b.left); c <= column(b.right); ++c) {
                std::vector<std::uint32_t>& cell = cells[static_cast<std::size_t>(r) * side + c];
                if (++entries > 8 * boxes.size() || cell.size() >= 32) return true;
                for (const std::uint32_t other : cell) {
                    if (overlap(b, boxes[other])) return true;
                }
                cell.push_back(i);
            }
        }
    }
    return false;
}

}  // namespace

Mesh fill_edges(const FlatPath& path, const Color& color) {
    std::vector<Box> boxes;
    boxes.reserve(path.contours.size());
    for (const Contour& c : path.contours) {
        if (c.count >= 3) boxes.push_back(box_of(path.contour_points(c)));
    }
    // Contours that lie apart are turned counter-clockwise, so that two meeting in one pixel add
    // up there. Where boxes overlap, each keeps its own turn: a hole usually turns against its
    // outline, and then a pixel across both edges of a thin ring sees two windings, not three.
    const bool turn_all = !any_boxes_overlap(boxes);
    Mesh mesh;
    mesh.form = MeshForm::FillEdges;
    mesh.vertices.reserve(path.points.size());
    mesh.indices.reserve(2 * path.points.size());
    for (const Contour& c : path.contours) {
        if (c.count < 3) continue;  // no area
        const std::span<const Point> points = path.contour_points(c);
        const double area = twice_area(points);
        if (std::isnan(area)) continue;  // a vertex beyond the float range: nothing can be drawn of it
        const bool reverse = turn_all && area < 0;
        const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
        for (std::size_t k = 0; k < points.size(); ++k) {
            const Point& p = points[reverse ? points.size() - 1 - k : k];
            mesh.vertices.push_back({p.x, p.y, color.r, color.g, color.b, color.a});
        }
        const auto last = static_cast<std::uint32_t>(mesh.vertices.size() - 1);
        for (std::uint32_t i = first; i < last; ++i) mesh.indices.insert(mesh.indices.end(), {i, i + 1});
        mesh.indices.insert(mesh.indices.end(), {last, first});
    }
    return mesh;
}

}  // namespace korvel
