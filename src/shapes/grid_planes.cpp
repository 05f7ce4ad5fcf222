/*
 * Validates and builds three grids: number and complex planes sharing PlaneParams, and a polar
 * plane of rings and spokes. The rectangular planes hang their lines on an origin snapped to the
 * grid line nearest each range's middle. plane_to_world and world_to_plane convert through that
 * origin, with one data unit per step. check_step_count caps how many steps a range holds, and
 * check_step_advances rejects steps that repeated float addition cannot move past. The polar
 * pieces repeat the advance check before counting and reserving their rings.
 */
#include "shapes/grid_planes.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/checks.hpp"
#include "shapes/number_pieces.hpp"

namespace korvel {

namespace {

// A full turn in radians as a float; ring segments and spokes divide it evenly.
constexpr float kTau = 6.2831855f;

Status check_bounds_finite(std::string_view cls, const PlaneParams& p) {
    const std::string c(cls);
    if (auto s = check_finite(p.x_min, c + ".x_min"); !s) return s;
    if (auto s = check_finite(p.x_max, c + ".x_max"); !s) return s;
    if (auto s = check_finite(p.y_min, c + ".y_min"); !s) return s;
    return check_finite(p.y_max, c + ".y_max");
}

Status check_plane_step_counts(std::string_view cls, const PlaneParams& p) {
    const std::string c(cls);
    if (auto s = check_step_count(p.x_min, p.x_max, p.x_step, c + ".x_step", "steps"); !s) return s;
    return check_step_count(p.y_min, p.y_max, p.y_step, c + ".y_step", "steps");
}

// Padded by 1e-6 so a ring at exactly max_radius survives rounding in the repeated additions.
float last_ring(const PolarPlaneParams& p) { return p.max_radius + 1e-6f; }

Status check_ring_step(const PolarPlaneParams& p) {
    // Rings start at radial_step, so the advance check runs from that first ring to the padded
    // bound.
    return check_step_advances(p.radial_step, last_ring(p), p.radial_step, "PolarPlane.radial_step", "r");
}

// The rings the pieces draw, counted by the same repeated addition; none when the step cannot
// advance (the pieces refuse such a plane).
std::size_t ring_count(const PolarPlaneParams& p) {
    if (!check_ring_step(p)) return 0;
    std::size_t rings = 0;
    for (float r = p.radial_step; r <= last_ring(p); r += p.radial_step) ++rings;
    return rings;
}

}  // namespace

// The midpoint is formed in double so lo + hi cannot overflow a float. Example: lo 0, hi 1, step
// 0.4 gives mid 0.5 and q 1.25. Since 0.25 is not above 0.5, k stays 1 and the origin is 0.4.
float snapped_origin(float lo, float hi, float step) {
    const float mid = static_cast<float>((static_cast<double>(lo) + static_cast<double>(hi)) / 2.0);
    const float q = (mid - lo) / step;
    float k = std::floor(q);
    if (q - k > 0.5f) k += 1.0f;
    return lo + k * step;
}

Point plane_origin(const PlaneParams& p) {
    return {snapped_origin(p.x_min, p.x_max, p.x_step), snapped_origin(p.y_min, p.y_max, p.y_step)};
}

// The quotient is taken in double, and ceil counts a partial step as a whole one. An infinite or
// NaN count fails isfinite and is rejected like an oversized one. For example, 0..1 with step
// 0.0001 gives 10000 and passes; step 0.00001 gives 100000 and fails.
Status check_step_count(double lo, double hi, double step, std::string_view field, std::string_view what) {
    const double count = std::ceil((hi - lo) / step);
    if (!std::isfinite(count) || count > kMaxGridSteps) {
        return value_error(std::string(field) + " produces too many " + std::string(what) + "; maximum is 20000");
    }
    return {};
}

Status check_step_advances(float from, float to, float step, std::string_view field, std::string_view what) {
    if (from > to) return {};  // a loop that never starts cannot stall
    // Rounding to nearest moves v + step off v when the step exceeds half the spacing of floats
    // at v; the spacing only grows with |v|, so the widest end of the range decides.
    const float widest = std::max(std::fabs(from), std::fabs(to));
    // The float spacing at widest is 2 to the power of its binary exponent less the 23 stored
    // fraction bits. The clamp holds zero and subnormal values at the subnormal spacing. For
    // example, widest 16384 = 2^14 gives spacing 2^-9, so the step must exceed 2^-10.
    const double spacing = std::ldexp(1.0, std::max(std::ilogb(widest), std::numeric_limits<float>::min_exponent - 1) -
                                               (std::numeric_limits<float>::digits - 1));
    if (static_cast<double>(step) > spacing / 2.0) return {};
    return value_error(std::string(field) + " is too small to advance " + std::string(what));
}

Status check_number_plane(const PlaneParams& p) {
    if (auto s = check_bounds_finite("NumberPlane", p); !s) return s;
    if (p.x_min >= p.x_max || p.y_min >= p.y_max) return value_error("NumberPlane: max must be > min");
    if (auto s = check_positive(p.x_step, "NumberPlane.x_step"); !s) return s;
    if (auto s = check_positive(p.y_step, "NumberPlane.y_step"); !s) return s;
    if (auto s = check_plane_step_counts("NumberPlane", p); !s) return s;
    if (auto s = check_positive(p.thickness, "NumberPlane.thickness"); !s) return s;
    if (auto s = check_positive(p.axis_thickness, "NumberPlane.axis_thickness"); !s) return s;
    // The origin is checked only after the bounds and steps it is derived from have passed.
    const Point o = plane_origin(p);
    if (auto s = check_finite(o.x, "NumberPlane.snapped_origin.x"); !s) return s;
    return check_finite(o.y, "NumberPlane.snapped_origin.y");
}

Status check_complex_plane(const ComplexPlaneParams& c) {
    const PlaneParams& p = c;
    if (p.x_max <= p.x_min || p.y_min >= p.y_max) return value_error("ComplexPlane: max must be > min");
    // Non-positive steps are rejected before check_step_count divides by them.
    if (p.x_step <= 0.0f || p.y_step <= 0.0f) return value_error("ComplexPlane: step must be > 0");
    return check_plane_step_counts("ComplexPlane", p);
}

Status check_polar_plane(const PolarPlaneParams& p) {
    if (p.max_radius <= 0.0f) return value_error("PolarPlane: max_radius must be > 0");
    if (p.radial_step <= 0.0f) return value_error("PolarPlane: radial_step must be > 0");
    if (p.angular_divisions < 2) return value_error("PolarPlane: angular_divisions must be >= 2");
    if (p.ring_segments < 3) return value_error("PolarPlane: ring_segments must be >= 3");
    // Rings are counted from zero to max_radius; max_radius 1 with radial_step 0.25 gives 4.
    return check_step_count(0.0, p.max_radius, p.radial_step, "PolarPlane.radial_step", "rings");
}

Point plane_to_world(const PlaneParams& p, Point origin, float x, float y) {
    // Data x counts grid steps: x = 2 with x_step 0.2 lies 0.4 world units right of the origin.
    // world_to_plane divides the offset back out.
    return {x * p.x_step + origin.x, y * p.y_step + origin.y};
}

Point world_to_plane(const PlaneParams& p, Point origin, Point world) {
    return {(world.x - origin.x) / p.x_step, (world.y - origin.y) / p.y_step};
}

shapes::Pieces plane_grid_pieces(const PlaneParams& p) {
    const Point o = plane_origin(p);
    shapes::Pieces pieces;
    // Whole step indices, relative to the origin, of the lines inside the bounds. For example,
    // origin x 0.5 over -1..2 with step 0.5 gives j from -3 to 3.
    const float j0 = std::ceil((p.x_min - o.x) / p.x_step), j1 = std::floor((p.x_max - o.x) / p.x_step);
    const float i0 = std::ceil((p.y_min - o.y) / p.y_step), i1 = std::floor((p.y_max - o.y) / p.y_step);
    // Grid lines plus two axes; the max with 0 stops an empty index range from going negative.
    pieces.reserve(static_cast<std::size_t>(std::max(0.0f, j1 - j0 + 1) + std::max(0.0f, i1 - i0 + 1)) + 2);
    for (float j = j0; j <= j1; j += 1.0f) {
        const float x = j * p.x_step + o.x;
        // The line through the origin is left out because an axis with axis thickness and colour
        // is drawn there after the grid.
        if (std::fabs(x - o.x) < 1e-6f) continue;
        pieces.push_back(prim::Line{x, p.y_min, x, p.y_max, p.thickness, p.grid_color});
    }
    for (float i = i0; i <= i1; i += 1.0f) {
        const float y = i * p.y_step + o.y;
        if (std::fabs(y - o.y) < 1e-6f) continue;
        pieces.push_back(prim::Line{p.x_min, y, p.x_max, y, p.thickness, p.grid_color});
    }
    pieces.push_back(prim::Line{p.x_min, o.y, p.x_max, o.y, p.axis_thickness, p.axis_color});
    pieces.push_back(prim::Line{o.x, p.y_min, o.x, p.y_max, p.axis_thickness, p.axis_color});
    return pieces;
}

shapes::Pieces complex_plane_pieces(const ComplexPlaneParams& c) {
    shapes::Pieces pieces = plane_grid_pieces(c);
    const float s = c.label_size;
    // The label_size 0.06 default gives inset 0.08, so Re sits at (x_max - 0.08, 0.08), measured
    // from world zero.
    const float inset = s + 0.02f;
    pieces.push_back(centred_text(c.x_max - s - 0.02f, inset, s, c.label_color, "Re"));
    pieces.push_back(centred_text(inset, c.y_max - s - 0.02f, s, c.label_color, "Im"));
    return pieces;
}

double polar_plane_piece_count(const PolarPlaneParams& p) {
    // Computed in double so the product of ring and segment counts cannot wrap.
    return static_cast<double>(ring_count(p)) * p.ring_segments + p.angular_divisions;
}

Result<shapes::Pieces> polar_plane_pieces(const PolarPlaneParams& p, InterruptPoller& poller) {
    // Checked before ring_count, which would return 0 and let a stalled plane build without error.
    if (auto s = check_ring_step(p); !s) return std::unexpected(s.error());
    const std::size_t rings = ring_count(p);
    if (auto s = shapes::check_piece_count("PolarPlane.ring_segments", static_cast<double>(rings) * p.ring_segments);
        !s) {
        return std::unexpected(s.error());
    }
    if (auto s = shapes::check_piece_count("PolarPlane.angular_divisions", p.angular_divisions); !s) {
        return std::unexpected(s.error());
    }
    shapes::Pieces pieces;
    pieces.reserve(rings * p.ring_segments + p.angular_divisions);
    const float segments = static_cast<float>(p.ring_segments);
    for (float r = p.radial_step; r <= last_ring(p); r += p.radial_step) {
        // A true poll ends the current ring's segments; each later ring polls again before its
        // first segment, and the spoke loop polls the same way.
        for (std::uint32_t j = 0; j < p.ring_segments && !poller.poll(); ++j) {
            // Segment j spans angles j and j + 1 out of ring_segments equal parts, so the last
            // segment returns to angle 0.
            const float a0 = static_cast<float>(j) * kTau / segments;
            const float a1 = static_cast<float>(j + 1) * kTau / segments;
            pieces.push_back(prim::Line{p.cx + r * std::cos(a0), p.cy + r * std::sin(a0), p.cx + r * std::cos(a1),
                                        p.cy + r * std::sin(a1), p.thickness, p.grid_color});
        }
    }
    for (std::uint32_t i = 0; i < p.angular_divisions && !poller.poll(); ++i) {
        const float a = static_cast<float>(i) * kTau / static_cast<float>(p.angular_divisions);
        pieces.push_back(prim::Line{p.cx, p.cy, p.cx + p.max_radius * std::cos(a), p.cy + p.max_radius * std::sin(a),
                                    p.axis_thickness, p.axis_color});
    }
    return pieces;
}

}  // namespace korvel
