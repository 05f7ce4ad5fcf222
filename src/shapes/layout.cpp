/*
 * Computes layout offsets and outline geometry from axis-aligned boxes. BoxUnion grows an optional
 * box one member at a time. Arrangement uses it together with the last placed box, so that place
 * returns each member's offset and centring afterwards returns one shift for the whole group.
 * next_to, align_to and to_edge each split into a per-axis helper driven by the sign of the
 * direction on that axis. PointMap applies a translation, a scaling or a rotation to single
 * points, and the last three functions build lines or a rectangle around a box with minimum sizes.
 */
#include "shapes/layout.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/messages.hpp"

namespace korvel::shapes {

// The first box is copied as it is; each later box only widens the edges. Example: {0,1,0,1} then
// {2,3,-1,0} gives {0,3,-1,1}.
void BoxUnion::add(const Bounds& b) {
    if (!box) {
        box = b;
        return;
    }
    box->min_x = std::min(box->min_x, b.min_x);
    box->max_x = std::max(box->max_x, b.max_x);
    box->min_y = std::min(box->min_y, b.min_y);
    box->max_y = std::max(box->max_y, b.max_y);
}

Point centre_of(const Bounds& b) { return {(b.min_x + b.max_x) * 0.5f, (b.min_y + b.max_y) * 0.5f}; }

Bounds moved(const Bounds& b, Point o) { return {b.min_x + o.x, b.max_x + o.x, b.min_y + o.y, b.max_y + o.y}; }

// Ties go to the horizontal case, so a diagonal (1,1) or a zero direction makes a row, and dx == 0
// there means placing to the right. Example: previous x in [0,1], box x in [-0.5,0.5], dx > 0,
// buff 0.25 gives x = 1.25 + 0.5 = 1.75, moving the box to [1.25,2.25]; y lines up the centres.
Point arrange_offset(const std::optional<Bounds>& previous, const Bounds& box, Direction d, float buff) {
    if (!previous) return {0.0f, 0.0f};
    const Bounds& p = *previous;
    if (std::abs(d.dx) >= std::abs(d.dy)) {
        const float x = d.dx < 0 ? p.min_x - buff - box.max_x : p.max_x + buff - box.min_x;
        return {x, centre_of(p).y - centre_of(box).y};
    }
    const float y = d.dy < 0 ? p.min_y - buff - box.max_y : p.max_y + buff - box.min_y;
    return {centre_of(p).x - centre_of(box).x, y};
}

// buff is checked before the direction is parsed, so a bad buff is reported even when the name is
// also bad; a parse error is passed on unchanged.
Result<Arrangement> Arrangement::start(std::string_view direction, float buff) {
    if (!std::isfinite(buff) || buff < 0.0f) return value_error(must_be_finite_non_negative("VGroup.arrange: buff"));
    Result<Direction> d = parse_direction(direction);
    if (!d) return std::unexpected(std::move(d.error()));
    return Arrangement(*d, buff);
}

// A member without a box gets no offset and leaves previous_ alone, so the next measured member
// goes beside the last measured one. The first measured member gets (0,0) because previous_ is
// still empty. previous_ holds the moved box, not the original.
Point Arrangement::place(const std::optional<Bounds>& box) {
    if (!box) return {0.0f, 0.0f};
    const Point offset = arrange_offset(previous_, *box, direction_, buff_);
    previous_ = moved(*box, offset);
    placed_.add(*previous_);
    return offset;
}

// The negated centre of the union. Example: x in [0,3] and y in [-1,1] give (-1.5, 0).
Result<Point> Arrangement::centring() const {
    if (!placed_.box) return value_error(no_measurable_pieces("VGroup.arrange"));
    const Bounds& u = *placed_.box;
    return Point{-(u.min_x + u.max_x) * 0.5f, -(u.min_y + u.max_y) * 0.5f};
}

namespace {

// One axis of next_to: beside the target on the named side, else centred on it.
float beside(int dir, float own_min, float own_max, float t_min, float t_max, float buff) {
    // Example: target [0,2], own [5,6], buff 0.1, dir > 0 gives 2.1 - 5 = -2.9, so own becomes
    // [2.1,3.1]. A zero dir centres on the target instead of leaving the axis unchanged.
    if (dir > 0) return t_max + buff - own_min;
    if (dir < 0) return t_min - buff - own_max;
    return (t_min + t_max) * 0.5f - (own_min + own_max) * 0.5f;
}

float aligned(int dir, float own_min, float own_max, float t_min, float t_max) {
    // Unlike beside, a zero dir leaves the axis where it is.
    if (dir > 0) return t_max - own_max;
    if (dir < 0) return t_min - own_min;
    return 0.0f;
}

float against_edge(int dir, float own_min, float own_max, float buff, float frame) {
    // The frame is centred on the origin, so its edge lies at half the frame size. Example: frame
    // 8, buff 0.5, own max 1, dir > 0 gives 4 - 0.5 - 1 = 2.5, leaving the right edge at 3.5.
    if (dir > 0) return frame * 0.5f - buff - own_max;
    if (dir < 0) return buff - frame * 0.5f - own_min;
    return 0.0f;
}

}  // namespace

Point next_to_offset(const Bounds& o, const Bounds& t, Direction d, float buff) {
    return {beside(d.dx, o.min_x, o.max_x, t.min_x, t.max_x, buff), beside(d.dy, o.min_y, o.max_y, t.min_y, t.max_y, buff)};
}

Point align_to_offset(const Bounds& o, const Bounds& t, Direction d) {
    return {aligned(d.dx, o.min_x, o.max_x, t.min_x, t.max_x), aligned(d.dy, o.min_y, o.max_y, t.min_y, t.max_y)};
}

Point to_edge_offset(const Bounds& o, Direction d, float buff, float frame_width, float frame_height) {
    return {against_edge(d.dx, o.min_x, o.max_x, buff, frame_width),
            against_edge(d.dy, o.min_y, o.max_y, buff, frame_height)};
}

PointMap PointMap::rotate(float angle, Point about) {
    return {Kind::Rotate, {}, about, 1.0f, std::cos(angle), std::sin(angle)};
}

// Rotate uses the cosine and sine stored by PointMap::rotate, turning counterclockwise for a
// positive angle when y points up. The final return covers values outside the three kinds.
Point PointMap::apply(Point p) const {
    switch (kind) {
        case Kind::Translate: return p + offset;
        case Kind::Scale: return about + (p - about) * factor;
        case Kind::Rotate: {
            const float dx = p.x - about.x;
            const float dy = p.y - about.y;
            return {about.x + dx * cos_a - dy * sin_a, about.y + dx * sin_a + dy * cos_a};
        }
    }
    return p;
}

prim::Line underline_geometry(const Bounds& b, float buff, float stretch_factor, float thickness, const Color& color) {
    // Taking the max with thickness keeps a zero-width box from giving a zero-length line.
    // Example: width 2, stretch 1.1 gives len 2.2, running from cx - 1.1 to cx + 1.1 at buff below
    // min_y.
    const float len = std::max(stretch_factor * (b.max_x - b.min_x), thickness);
    const float cx = (b.min_x + b.max_x) * 0.5f;
    const float y = b.min_y - buff;
    return line_piece({cx - len / 2.0f, y}, {cx + len / 2.0f, y}, thickness, color);
}

std::array<prim::Line, 4> outline_geometry(const Bounds& b, float buff, float thickness, const Color& color) {
    // Each side is padded by buff on both ends. Corners are taken in the order lb, rb, rt, lt, so
    // the lines come out bottom, right, top, left.
    const float w = std::max(b.max_x - b.min_x + 2.0f * buff, thickness);
    const float h = std::max(b.max_y - b.min_y + 2.0f * buff, thickness);
    const Point c = centre_of(b);
    const Point lb{c.x - w / 2.0f, c.y - h / 2.0f}, rb{c.x + w / 2.0f, c.y - h / 2.0f};
    const Point rt{c.x + w / 2.0f, c.y + h / 2.0f}, lt{c.x - w / 2.0f, c.y + h / 2.0f};
    return {line_piece(lb, rb, thickness, color), line_piece(rb, rt, thickness, color),
            line_piece(rt, lt, thickness, color), line_piece(lt, lb, thickness, color)};
}

prim::Rectangle background_geometry(const Bounds& b, float buff, const Color& color) {
    const Point c = centre_of(b);
    // The 1e-6 floor keeps a point-sized box with buff 0 from giving a rectangle with a zero side.
    return {c.x, c.y, std::max(b.max_x - b.min_x + 2.0f * buff, 1e-6f), std::max(b.max_y - b.min_y + 2.0f * buff, 1e-6f),
            color};
}

}  // namespace korvel::shapes
