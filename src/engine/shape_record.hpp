#pragma once
// The value copy of one primitive: what the scene stores, animates and draws.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/color.hpp"
#include "engine/shared_vector.hpp"

namespace korvel {

struct Point {
    float x = 0.0f;
    float y = 0.0f;

    friend bool operator==(const Point&, const Point&) = default;
};

enum class PathTag : std::uint32_t { MoveTo = 0, LineTo = 1, QuadTo = 2, CubicTo = 3, Close = 4 };

// One path command: MoveTo/LineTo use v[0..1]; QuadTo control v[0..1], end v[2..3];
// CubicTo controls v[0..3], end v[4..5]; Close uses none. The tag stays a raw u32
// because readers treat unknown tags as LineTo.
struct PathCommand {
    std::uint32_t tag = 0;
    float v[6] = {0, 0, 0, 0, 0, 0};

    static PathCommand move_to(float x, float y) { return {0, {x, y, 0, 0, 0, 0}}; }
    static PathCommand line_to(float x, float y) { return {1, {x, y, 0, 0, 0, 0}}; }
    static PathCommand quad_to(float cx, float cy, float x, float y) { return {2, {cx, cy, x, y, 0, 0}}; }
    static PathCommand cubic_to(float c1x, float c1y, float c2x, float c2y, float x, float y) {
        return {3, {c1x, c1y, c2x, c2y, x, y}};
    }
    static PathCommand close() { return {4, {0, 0, 0, 0, 0, 0}}; }

    friend bool operator==(const PathCommand&, const PathCommand&) = default;
};

// Points a command carries (pairs at v[0..1], v[2..3], v[4..5]); unknown tags read as LineTo.
constexpr int command_point_count(std::uint32_t tag) {
    switch (static_cast<PathTag>(tag)) {
        case PathTag::QuadTo: return 2;
        case PathTag::CubicTo: return 3;
        case PathTag::Close: return 0;
        default: return 1;
    }
}

// Text and draw-item anchors (one byte): 0 centre, 1 top-left, 2 top-right, 3 bottom-left, 4 bottom-right.
enum class Anchor : std::uint8_t { Center = 0, TopLeft = 1, TopRight = 2, BottomLeft = 3, BottomRight = 4 };

namespace prim {

struct Circle {
    float x, y, radius;
    Color color;

    friend bool operator==(const Circle&, const Circle&) = default;
};
struct Rectangle {
    float cx, cy, width, height;
    Color color;

    friend bool operator==(const Rectangle&, const Rectangle&) = default;
};
struct Line {
    float x1, y1, x2, y2, thickness;
    Color color;

    friend bool operator==(const Line&, const Line&) = default;
};
struct Mandelbrot {
    float cx, cy, zoom;
    std::uint32_t max_iter;
    Color color_a, color_b;
    float alpha;

    friend bool operator==(const Mandelbrot&, const Mandelbrot&) = default;
};
struct Julia {
    float c_re, c_im, zoom;
    std::uint32_t max_iter;
    Color color_a, color_b;
    float alpha;

    friend bool operator==(const Julia&, const Julia&) = default;
};
struct SphereSurface {
    float radius;
    Color color;
    std::uint32_t u_steps, v_steps;
    float thickness;

    friend bool operator==(const SphereSurface&, const SphereSurface&) = default;
};
struct TorusSurface {
    float major_radius, minor_radius;
    Color color;
    std::uint32_t major_segments, minor_segments;
    float thickness;

    friend bool operator==(const TorusSurface&, const TorusSurface&) = default;
};
struct Text {
    float cx, cy, size;
    Color color;
    std::string content;
    std::uint8_t origin;

    friend bool operator==(const Text&, const Text&) = default;
};
// The point and command lists are shared between copies of a record (see SharedVector).
struct Polygon {
    SharedVector<Point> points;
    Color color;

    friend bool operator==(const Polygon&, const Polygon&) = default;
};
struct Outline {
    SharedVector<PathCommand> commands;
    Color color;

    friend bool operator==(const Outline&, const Outline&) = default;
};
struct StrokedPath {
    SharedVector<PathCommand> commands;
    Color color;
    float thickness;

    friend bool operator==(const StrokedPath&, const StrokedPath&) = default;
};

}  // namespace prim

// The eleven kinds, in tag order.
using Primitive = std::variant<prim::Circle, prim::Rectangle, prim::Line, prim::Mandelbrot, prim::Julia,
                               prim::SphereSurface, prim::TorusSurface, prim::Text, prim::Polygon, prim::Outline,
                               prim::StrokedPath>;

struct ShapeRecord {
    Primitive primitive;
    std::uint64_t shape_id = 0;
    std::int32_t layer = 0;

    friend bool operator==(const ShapeRecord&, const ShapeRecord&) = default;
};

// Records compare equal field by field (so 0 equals -0, and NaN equals nothing).

// A RenderItem is a ShapeRecord in a frame's render state with every animation effect applied.
using RenderItem = ShapeRecord;
using RenderState = std::vector<RenderItem>;

}  // namespace korvel
