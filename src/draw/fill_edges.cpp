#include "draw/fill_edges.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace korvel {
namespace {

// Contours longer than this are not checked for crossing themselves (quadratic), but tessellated.
constexpr std::size_t kMaxCheckedContour = 64;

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

double orientation(const Point& a, const Point& b, const Point& c) {
    return (double{b.x} - a.x) * (double{c.y} - a.y) - (double{b.y} - a.y) * (double{c.x} - a.x);
}

// Whether the sides a0-a1 and b0-b1 meet anywhere but at a shared corner of neighbouring sides.
bool sides_meet(const Point& a0, const Point& a1, const Point& b0, const Point& b1) {
    const double d1 = orientation(a0, a1, b0), d2 = orientation(a0, a1, b1);
    const double d3 = orientation(b0, b1, a0), d4 = orientation(b0, b1, a1);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    // Touching or collinear: counted as meeting, unless it is the same corner.
    const auto on = [](const Point& p, const Point& q, const Point& r, double d) {
        return d == 0 && std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
               r.y <= std::max(p.y, q.y);
    };
    return (on(a0, a1, b0, d1) && !(b0 == a0 || b0 == a1)) || (on(a0, a1, b1, d2) && !(b1 == a0 || b1 == a1)) ||
           (on(b0, b1, a0, d3) && !(a0 == b0 || a0 == b1)) || (on(b0, b1, a1, d4) && !(a1 == b0 || a1 == b1));
}

// A closed contour that no two of its sides meet except neighbours at their shared corner.
bool is_simple(std::span<const Point> points) {
    const std::size_t n = points.size();
    if (n > kMaxCheckedContour) return false;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours across the closing side
            if (sides_meet(points[i], points[(i + 1) % n], points[j], points[(j + 1) % n])) return false;
        }
    }
    return true;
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
// (true) when boxes crowd the cells, which would make the check quadratic.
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

std::optional<Mesh> fill_edges_of_separate_contours(const FlatPath& path, const Color& color) {
    std::vector<Box> boxes;
    boxes.reserve(path.contours.size());
    for (const Contour& c : path.contours) {
        if (c.count < 3) continue;  // no area
        const std::span<const Point> points = path.contour_points(c);
        if (!is_simple(points)) return std::nullopt;
        boxes.push_back(box_of(points));
    }
    if (any_boxes_overlap(boxes)) return std::nullopt;
    Mesh mesh;
    mesh.form = MeshForm::FillEdges;
    mesh.vertices.reserve(path.points.size());
    mesh.indices.reserve(2 * path.points.size());
    for (const Contour& c : path.contours) {
        if (c.count < 3) continue;
        const std::span<const Point> points = path.contour_points(c);
        const double area = twice_area(points);
        if (area == 0 || std::isnan(area)) continue;  // covers nothing
        const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
        // Counter-clockwise, so that separate contours meeting in one pixel add up.
        for (std::size_t k = 0; k < points.size(); ++k) {
            const Point& p = points[area > 0 ? k : points.size() - 1 - k];
            mesh.vertices.push_back({p.x, p.y, color.r, color.g, color.b, color.a});
        }
        const auto last = static_cast<std::uint32_t>(mesh.vertices.size() - 1);
        for (std::uint32_t i = first; i < last; ++i) mesh.indices.insert(mesh.indices.end(), {i, i + 1});
        mesh.indices.insert(mesh.indices.end(), {last, first});
    }
    return mesh;
}

}  // namespace korvel
