/*
 * Validates the mark parameter records and builds their pieces. Each check function returns the
 * first failing Status in the order it tests fields, and returns an empty Status when all tests
 * pass. The piece builders rely on values a check enforces, such as count >= 2 keeping count - 1
 * above zero in the tick fractions. Flash and tick marks poll the interrupt poller before each
 * line. Their vectors are sized up front, so an early stop leaves the remaining entries
 * default-constructed.
 */
#include "shapes/marks.hpp"

#include <cmath>

#include "engine/checks.hpp"
#include "engine/messages.hpp"
#include "shapes/arcs.hpp"

namespace korvel::shapes {

// Checks buff, then thickness, then stretch_factor; the first failure is returned.
Status check_underline(const UnderlineParams& p) {
    if (auto s = check_non_negative(p.buff, "Underline.buff"); !s) return s;
    if (auto s = check_positive(p.thickness, "Underline.thickness"); !s) return s;
    return check_positive(p.stretch_factor, "Underline.stretch_factor");
}

Status check_surrounding_rectangle(const SurroundingRectangleParams& p) {
    if (auto s = check_non_negative(p.buff, "SurroundingRectangle.buff"); !s) return s;
    return check_positive(p.thickness, "SurroundingRectangle.thickness");
}

Status check_background_rectangle(const BackgroundRectangleParams& p) {
    if (auto s = check_non_negative(p.buff, "BackgroundRectangle.buff"); !s) return s;
    // The finite check comes first because NaN fails both comparisons below and would otherwise
    // pass the range test.
    if (auto s = check_finite(p.fill_opacity, "BackgroundRectangle.fill_opacity"); !s) return s;
    if (p.fill_opacity < 0.0f || p.fill_opacity > 1.0f) {
        return value_error(must_be_in_unit_range("BackgroundRectangle.fill_opacity"));
    }
    return {};
}

// Alpha is multiplied, not replaced. Example: alpha 0.8 with fill_opacity 0.75 gives 0.6; without
// a colour the result is black at alpha 0.75.
Color background_color(const std::optional<Color>& color, float fill_opacity) {
    if (!color) return {0.0f, 0.0f, 0.0f, fill_opacity};
    return {color->r, color->g, color->b, color->a * fill_opacity};
}

namespace {

Status check_size(const char* cls, float size) {
    if (size <= 0.0f) return value_error(std::string(cls) + ": size must be > 0");
    return {};
}

}  // namespace

Status check_checkmark(const MarkParams& p) { return check_size("Checkmark", p.size); }
Status check_cross(const MarkParams& p) { return check_size("Cross", p.size); }

Status check_right_angle(const MarkParams& p) {
    if (auto s = check_size("RightAngle", p.size); !s) return s;
    // Only the exact strings "center" and "corner" are accepted; right_angle_pieces treats any
    // value other than "corner" as a centre.
    if (p.origin != "center" && p.origin != "corner") {
        return value_error("RightAngle: origin must be 'center' or 'corner'");
    }
    return {};
}

// Points are offsets from the centre scaled by size. With s = 1 at the origin, the short stroke
// runs from (-0.4, 0.1) down to the bend at (-0.1, -0.3), and the long stroke runs up to (0.4,
// 0.3).
Pieces checkmark_pieces(const MarkParams& p) {
    const Point c{p.cx, p.cy};
    const float s = p.size;
    const Point bend = c + Point{-0.1f * s, -0.3f * s};
    return {line_piece(c + Point{-0.4f * s, 0.1f * s}, bend, p.thickness, p.color),
            line_piece(bend, c + Point{0.4f * s, 0.3f * s}, p.thickness, p.color)};
}

Pieces cross_pieces(const MarkParams& p) {
    const Point c{p.cx, p.cy};
    // h is half the side, so the two diagonals join opposite corners of the size-by-size square.
    const float h = p.size / 2.0f;
    return {line_piece(c + Point{-h, -h}, c + Point{h, h}, p.thickness, p.color),
            line_piece(c + Point{-h, h}, c + Point{h, -h}, p.thickness, p.color)};
}

Pieces right_angle_pieces(const MarkParams& p) {
    const float s = p.size;
    // k is the lower-left corner: 'corner' uses (cx, cy) as it is, and anything else shifts it by
    // half the side. Example: s = 1 centred at the origin gives k = (-0.5,-0.5) and corner =
    // (0.5,0.5), where both lines meet.
    const Point k = p.origin == "corner" ? Point{p.cx, p.cy} : Point{p.cx, p.cy} - Point{s / 2.0f, s / 2.0f};
    const Point corner = k + Point{s, s};
    return {line_piece(k + Point{0.0f, s}, corner, p.thickness, p.color),
            line_piece(k + Point{s, 0.0f}, corner, p.thickness, p.color)};
}

Status check_angle_marker(const AngleMarkerParams& p) {
    if (auto s = check_finite(p.cx, "AngleMarker.cx"); !s) return s;
    if (auto s = check_finite(p.cy, "AngleMarker.cy"); !s) return s;
    if (auto s = check_positive(p.radius, "AngleMarker.radius"); !s) return s;
    if (auto s = check_finite(p.start_angle, "AngleMarker.start_angle"); !s) return s;
    if (auto s = check_finite(p.end_angle, "AngleMarker.end_angle"); !s) return s;
    if (auto s = check_positive(p.thickness, "AngleMarker.thickness"); !s) return s;
    if (auto s = check_positive(p.label_size, "AngleMarker.label_size"); !s) return s;
    if (auto s = check_finite(p.label_offset, "AngleMarker.label_offset"); !s) return s;
    // The path has segments + 1 points, so at least 2 segments gives at least 3 points.
    if (p.segments < 2) return value_error("AngleMarker: segments must be >= 2");
    if (std::abs(p.end_angle - p.start_angle) < 1e-6f) {
        return value_error("AngleMarker: start_angle and end_angle must differ");
    }
    // The count is widened to double before adding 1, so segments at its uint32 maximum does not
    // wrap to 0.
    return check_point_count("AngleMarker.segments", static_cast<double>(p.segments) + 1);
}

Pieces angle_marker_pieces(const AngleMarkerParams& p) {
    std::vector<PathCommand> commands;
    commands.reserve(p.segments + 1);
    // The first sampled angle opens the path with move_to, and every later angle adds a line_to;
    // the reserve matches the segments + 1 points that were checked.
    for (float a : arc_angles(p.start_angle, p.end_angle, p.segments)) {
        const float x = p.cx + p.radius * std::cos(a);
        const float y = p.cy + p.radius * std::sin(a);
        commands.push_back(commands.empty() ? PathCommand::move_to(x, y) : PathCommand::line_to(x, y));
    }
    Pieces pieces{prim::StrokedPath{std::move(commands), p.color, p.thickness}};
    if (p.label) {
        // The label sits on the bisector, label_offset beyond the arc. Example: start 0 and end
        // pi/2 give phi = pi/4 at radius + label_offset.
        const float phi = (p.start_angle + p.end_angle) / 2.0f;
        const float r = p.radius + p.label_offset;
        pieces.push_back(prim::Text{p.cx + r * std::cos(phi), p.cy + r * std::sin(phi), p.label_size, p.label_color,
                                    *p.label, static_cast<std::uint8_t>(Anchor::Center)});
    }
    return pieces;
}

Status check_flash(const FlashParams& p) {
    if (auto s = check_finite(p.cx, "Flash.cx"); !s) return s;
    if (auto s = check_finite(p.cy, "Flash.cy"); !s) return s;
    if (p.n_lines < 2) return value_error("Flash.n_lines must be >= 2");
    if (auto s = check_positive(p.inner_radius, "Flash.inner_radius"); !s) return s;
    if (auto s = check_positive(p.outer_radius, "Flash.outer_radius"); !s) return s;
    if (auto s = check_positive(p.thickness, "Flash.thickness"); !s) return s;
    if (p.outer_radius <= p.inner_radius) return value_error("Flash.outer_radius must be greater than inner_radius");
    return check_piece_count("Flash.n_lines", p.n_lines);
}

Pieces flash_pieces(const FlashParams& p, InterruptPoller& poller) {
    Pieces pieces(p.n_lines);  // sized up front: filled in place, never moved
    for (std::uint32_t i = 0; i < p.n_lines && !poller.poll(); ++i) {
        const float theta = static_cast<float>(i) * kTwoPi / static_cast<float>(p.n_lines);
        const Point dir{std::cos(theta), std::sin(theta)};
        const Point c{p.cx, p.cy};
        pieces[i] = line_piece(c + dir * p.inner_radius, c + dir * p.outer_radius, p.thickness, p.color);
    }
    return pieces;
}

Status check_tick_marks(const TickMarksParams& p) {
    if (p.count < 2) return value_error("TickMarks: count must be >= 2");
    if (auto s = check_end_points("TickMarks", p.x1, p.y1, p.x2, p.y2); !s) return s;
    if (auto s = check_positive(p.tick_size, "TickMarks.tick_size"); !s) return s;
    if (auto s = check_positive(p.thickness, "TickMarks.thickness"); !s) return s;
    return check_piece_count("TickMarks.count", p.count);
}

Pieces tick_marks_pieces(const TickMarksParams& p, InterruptPoller& poller) {
    const Point s{p.x1, p.y1};
    const Point d = Point{p.x2, p.y2} - s;
    // n is the unit left normal of the segment; each tick is centred on its point with tick_size /
    // 2 on each side.
    const Point n = left_normal(d) / length(d);
    const Point half = n * (p.tick_size / 2.0f);
    Pieces pieces(p.count);  // sized up front: filled in place, never moved
    for (std::uint32_t i = 0; i < p.count && !poller.poll(); ++i) {
        // Dividing by count - 1 puts the first tick on the start point and the last on the end
        // point. Example: count 3 gives fractions 0, 0.5 and 1.
        const Point at = s + d * (static_cast<float>(i) / static_cast<float>(p.count - 1));
        pieces[i] = line_piece(at - half, at + half, p.thickness, p.color);
    }
    return pieces;
}

}  // namespace korvel::shapes
