#pragma once
// A piece that a composite shape builds: the fields of one new primitive object. The binding
// layer turns each into a Python object with a fresh shape id.
#include <cmath>
#include <variant>
#include <vector>

#include "engine/allocation.hpp"
#include "engine/shape_record.hpp"

namespace korvel::shapes {

// A Dot keeps its own kind on the Python side (it becomes a circle record when extracted).
struct Dot {
    float cx, cy, radius;
    Color color;
};

using Piece = std::variant<prim::Line, prim::Polygon, prim::StrokedPath, prim::Text, prim::Rectangle, Dot>;
using Pieces = std::vector<Piece>;

// What one piece costs with the object that wraps it for the script: counts that follow from a
// field are checked against the memory ceiling with it before anything is built.
inline constexpr std::uint64_t kPieceBytes = sizeof(Piece) + 128;
inline Status check_piece_count(std::string_view field, double count) {
    return check_allocation(field, count, kPieceBytes);
}
// Outline points: each is sampled at an angle or parameter, then kept in the record.
inline Status check_point_count(std::string_view field, double count) {
    return check_allocation(field, count, sizeof(Point) + sizeof(PathCommand));
}

inline Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
inline Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
inline Point operator*(Point a, float k) { return {a.x * k, a.y * k}; }
inline Point operator/(Point a, float k) { return {a.x / k, a.y / k}; }
inline float length(Point a) { return std::hypot(a.x, a.y); }
inline Point midpoint(Point a, Point b) { return (a + b) / 2.0f; }
inline Point left_normal(Point v) { return {-v.y, v.x}; }
inline Point right_normal(Point v) { return {v.y, -v.x}; }

inline prim::Line line_piece(Point a, Point b, float thickness, const Color& color) {
    return {a.x, a.y, b.x, b.y, thickness, color};
}

}  // namespace korvel::shapes
