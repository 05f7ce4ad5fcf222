#pragma once
// Group layout over boxes: merging, the offsets of arrange, next_to, align_to and to_edge,
// the point maps of shift, scale and rotate, and the underline and outline around a box.
#include <array>
#include <optional>
#include <string_view>

#include "engine/bounds.hpp"
#include "engine/error.hpp"
#include "engine/geometry_map.hpp"
#include "shapes/direction.hpp"
#include "shapes/piece.hpp"

namespace korvel::shapes {

// The union of the boxes added so far; none until the first.
struct BoxUnion {
    std::optional<Bounds> box;
    void add(const Bounds& b);
    void add(const std::optional<Bounds>& b) {
        if (b) add(*b);
    }
};

Point centre_of(const Bounds& b);
Bounds moved(const Bounds& b, Point offset);

// Where the next member of a row or column goes: (0, 0) for the first measurable member;
// diagonal directions count as rows.
Point arrange_offset(const std::optional<Bounds>& previous, const Bounds& box, Direction d, float buff);
// VGroup.arrange, member by member: each member with a box goes beside the last one placed
// (see arrange_offset), a member without one stays where it is; then, when asked, the whole
// row or column is centred on the origin.
class Arrangement {
public:
    // Checks buff (finite and >= 0), then the direction's name.
    static Result<Arrangement> start(std::string_view direction, float buff);
    // The offset of the next member.
    Point place(const std::optional<Bounds>& box);
    // The shift, applied after each member's offset, that centres the union of the placed boxes
    // on the origin; an error when no member had a box.
    Result<Point> centring() const;

private:
    Arrangement(Direction direction, float buff) : direction_(direction), buff_(buff) {}
    Direction direction_;
    float buff_;
    std::optional<Bounds> previous_;
    BoxUnion placed_;
};

// Beside the target on each axis the direction names, centred on the target on the others.
Point next_to_offset(const Bounds& own, const Bounds& target, Direction d, float buff);
// Edges lined up with the target's on each axis the direction names.
Point align_to_offset(const Bounds& own, const Bounds& target, Direction d);
// Against the edges of a frame centred on the origin.
Point to_edge_offset(const Bounds& own, Direction d, float buff, float frame_width, float frame_height);

// A translation, a scaling about a point, or a rotation about a point. Sizes (radii,
// thicknesses, text sizes) follow the scale factor only.
struct PointMap {
    enum class Kind { Translate, Scale, Rotate } kind = Kind::Translate;
    Point offset{};  // translation
    Point about{};   // scaling and rotation centre
    float factor = 1.0f;
    float cos_a = 1.0f, sin_a = 0.0f;

    static PointMap translate(Point offset) { return {Kind::Translate, offset, {}, 1.0f, 1.0f, 0.0f}; }
    static PointMap scale(float factor, Point about) { return {Kind::Scale, {}, about, factor, 1.0f, 0.0f}; }
    static PointMap rotate(float angle, Point about);

    Point apply(Point p) const;
    float size(float s) const { return kind == Kind::Scale ? s * factor : s; }
};

// The copy-and-transform rule for the kinds whose fields are plain records: every point
// mapped, every length scaled; a rectangle stays axis-aligned with its centre moved.
template <class Kind>
Kind transformed(Kind fields, const PointMap& m) {
    Primitive primitive = std::move(fields);
    map_geometry(
        primitive,
        [&m](float& x, float& y) {
            const Point p = m.apply({x, y});
            x = p.x;
            y = p.y;
        },
        [&m](float& length) { length = m.size(length); });
    return std::get<Kind>(std::move(primitive));
}

// One line under the box, stretched around its centre, at least `thickness` long.
prim::Line underline_geometry(const Bounds& b, float buff, float stretch_factor, float thickness, const Color& color);
// Four lines around the box padded by buff: bottom, right, top, left, each at least `thickness` long.
std::array<prim::Line, 4> outline_geometry(const Bounds& b, float buff, float thickness, const Color& color);
// The filled box behind a target padded by buff, at least 1e-6 on each side.
prim::Rectangle background_geometry(const Bounds& b, float buff, const Color& color);

}  // namespace korvel::shapes
