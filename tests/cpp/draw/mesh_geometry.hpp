#pragma once
// Geometry used to judge meshes: areas, coverage of points and reference point tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "draw/draw_item.hpp"
#include "engine/shape_record.hpp"

namespace korvel::test {

using Contours = std::vector<std::vector<Point>>;

inline Point position(const MeshVertex& v) { return {v.x, v.y}; }

inline double cross(Point o, Point a, Point b) {
    return (double(a.x) - o.x) * (double(b.y) - o.y) - (double(a.y) - o.y) * (double(b.x) - o.x);
}

// Indices come in triples and stay within the mesh's own vertices.
inline bool well_formed(const Mesh& mesh) {
    return mesh.indices.size() % 3 == 0 &&
           std::ranges::all_of(mesh.indices, [&](std::uint32_t i) { return i < mesh.vertices.size(); });
}

template <class F>
void for_each_triangle(const Mesh& mesh, F&& f) {
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        f(position(mesh.vertices[mesh.indices[i]]), position(mesh.vertices[mesh.indices[i + 1]]),
          position(mesh.vertices[mesh.indices[i + 2]]));
    }
}

// Sum of the triangles' areas: overlapping triangles count twice.
inline double mesh_area(const Mesh& mesh) {
    double area = 0.0;
    for_each_triangle(mesh, [&](Point a, Point b, Point c) { area += std::abs(cross(a, b, c)) / 2.0; });
    return area;
}

// How many triangles hold p strictly inside: the number of times p is painted.
inline int coverage(const Mesh& mesh, Point p) {
    int count = 0;
    for_each_triangle(mesh, [&](Point a, Point b, Point c) {
        const double d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
        if ((d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0)) ++count;
    });
    return count;
}

inline double distance_to_segment(Point p, Point a, Point b) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((double(p.x) - a.x) * dx + (double(p.y) - a.y) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

inline double distance_to_polyline(Point p, std::span<const Point> points, bool closed) {
    double d = distance_to_segment(p, points[0], points[0]);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) d = std::min(d, distance_to_segment(p, points[i], points[i + 1]));
    if (closed) d = std::min(d, distance_to_segment(p, points.back(), points.front()));
    return d;
}

// Crossing-number test over all contours: the even-odd rule.
inline bool even_odd_inside(Point p, const Contours& contours) {
    bool inside = false;
    for (const auto& c : contours) {
        for (std::size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
            const Point a = c[i], b = c[j];
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
    }
    return inside;
}

// Deterministic scattered points in the box, so no sample sits on a triangle edge by design.
inline std::vector<Point> sample_points(Point min, Point max, int count) {
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> ux(min.x, max.x), uy(min.y, max.y);
    std::vector<Point> points(count);
    for (auto& p : points) p = {ux(rng), uy(rng)};
    return points;
}

// Every sample clear of the outlines is painted once inside (even-odd) and never outside.
inline void expect_even_odd_fill(const Mesh& mesh, const Contours& contours, double margin = 1e-4) {
    for (Point p : sample_points({-2.5f, -2.5f}, {2.5f, 2.5f}, 4000)) {
        double d = 1e9;
        for (const auto& c : contours) d = std::min(d, distance_to_polyline(p, c, true));
        if (d < margin) continue;
        ASSERT_EQ(coverage(mesh, p), even_odd_inside(p, contours) ? 1 : 0) << "at " << p.x << ", " << p.y;
    }
}

inline void expect_color(const Mesh& mesh, const Color& c) {
    for (const MeshVertex& v : mesh.vertices) {
        ASSERT_EQ(v.r, c.r);
        ASSERT_EQ(v.g, c.g);
        ASSERT_EQ(v.b, c.b);
        ASSERT_EQ(v.a, c.a);
    }
}

inline bool empty(const Mesh& mesh) { return mesh.vertices.empty() && mesh.indices.empty(); }

}  // namespace korvel::test
