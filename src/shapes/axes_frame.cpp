/*
 * Implements the axes frame: range and size checks, a linear map between data and world
 * coordinates, and the frame's pieces. axes_pieces finds the world position of the data origin and
 * checks that the four axis ends are finite. It then sweeps each range from its first whole value
 * by its step, adding a tick line and a label at every whole non-zero value. Every failure returns
 * as an error value naming its context, and no partial pieces are returned.
 */
#include "shapes/axes_frame.hpp"

#include <cmath>
#include <string>

#include "engine/checks.hpp"
#include "shapes/grid_labels.hpp"
#include "shapes/grid_planes.hpp"
#include "shapes/number_pieces.hpp"

namespace korvel {

namespace {

// Half the tick length in world units: each tick spans 0.04 across its axis.
constexpr float kTickHalf = 0.02f;

// Whole values other than 0 carry a tick.
bool is_tick_value(float v) { return std::fabs(v) > 1e-4f && std::fabs(v - std::round(v)) < 1e-4f; }

}  // namespace

// Only finiteness is checked here; order and positive steps are left to check_axes.
Status check_range(const DataRange& r) {
    if (auto s = check_finite(r.min, "range min"); !s) return s;
    if (auto s = check_finite(r.max, "range max"); !s) return s;
    return check_finite(r.step, "range step");
}

Status check_axes(const AxesParams& a) {
    // Equal ends are rejected too, which keeps the divisors (max - min) in axes_to_world non-zero.
    if (a.x.min >= a.x.max || a.y.min >= a.y.max) return value_error("range max must be greater than min");
    if (auto s = check_positive(a.x.step, "Axes.x_step"); !s) return s;
    if (auto s = check_positive(a.y.step, "Axes.y_step"); !s) return s;
    // Run after the positive-step checks, so the step-count check only ever sees positive steps.
    if (auto s = check_step_count(a.x.min, a.x.max, a.x.step, "Axes.x_step", "steps"); !s) return s;
    if (auto s = check_step_count(a.y.min, a.y.max, a.y.step, "Axes.y_step", "steps"); !s) return s;
    if (auto s = check_positive(a.width, "Axes.width"); !s) return s;
    if (auto s = check_positive(a.height, "Axes.height"); !s) return s;
    if (auto s = check_positive(a.thickness, "Axes.thickness"); !s) return s;
    return check_positive(a.label_size, "Axes.label_size");
}

// Linear map of min to -width/2 and max to +width/2; with x range 0..10 and width 1.6, x = 5 maps
// to 0.5 x 1.6 - 0.8 = 0 and x = 0 to -0.8.
Point axes_to_world(const AxesParams& a, float x, float y) {
    return {(x - a.x.min) / (a.x.max - a.x.min) * a.width - a.width / 2.0f,
            (y - a.y.min) / (a.y.max - a.y.min) * a.height - a.height / 2.0f};
}

// Inverse of axes_to_world; with the same numbers, world x = 0 gives 10 x 0.8 / 1.6 + 0 = 5.
Point axes_to_data(const AxesParams& a, Point world) {
    return {(a.x.max - a.x.min) * (a.width / 2.0f + world.x) / a.width + a.x.min,
            (a.y.max - a.y.min) * (a.height / 2.0f + world.y) / a.height + a.y.min};
}

// A finite data input can still map to inf or NaN, for example when a huge value overflows the
// scaling.
Result<Point> axes_point(const AxesParams& a, float x, float y, std::string_view context) {
    const Point p = axes_to_world(a, x, y);
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
        return value_error(std::string(context) + " produced a non-finite point");
    }
    return p;
}

Result<shapes::Pieces> axes_pieces(const AxesParams& a) {
    // The axes cross at the data origin; when 0 lies outside a range, that axis line sits outside
    // the box but still spans its full width or height.
    const Point zero = axes_to_world(a, 0.0f, 0.0f);
    const float hw = a.width / 2.0f, hh = a.height / 2.0f;
    const struct {
        Point p;
        const char* context;
    } ends[] = {{{-hw, zero.y}, "Axes.pieces.x_axis.start"}, {{hw, zero.y}, "Axes.pieces.x_axis.end"},
                {{zero.x, -hh}, "Axes.pieces.y_axis.start"}, {{zero.x, hh}, "Axes.pieces.y_axis.end"}};
    // All four ends are checked before any piece is built, in the order x start, x end, y start, y
    // end, so the error names the first that fails.
    for (const auto& e : ends) {
        if (!std::isfinite(e.p.x) || !std::isfinite(e.p.y)) {
            return value_error(std::string(e.context) + " produced a non-finite point");
        }
    }
    // The sweep starts at the first whole value, not at min, and runs 1e-5 past max so a rounded
    // max still gets its tick. For x range -3.5..3.5 with step 1, v runs -3..3 and 0 is skipped,
    // giving 6 ticks.
    const float x_first = std::ceil(a.x.min), x_last = a.x.max + 1e-5f;
    const float y_first = std::ceil(a.y.min), y_last = a.y.max + 1e-5f;
    // Run before the loops below, which end only once repeated v += step passes the last value.
    if (auto s = check_step_advances(x_first, x_last, a.x.step, "Axes.x_step", "x"); !s) return std::unexpected(s.error());
    if (auto s = check_step_advances(y_first, y_last, a.y.step, "Axes.y_step", "y"); !s) return std::unexpected(s.error());
    // The x axis and then the y axis are always the first two pieces.
    shapes::Pieces pieces{prim::Line{-hw, zero.y, hw, zero.y, a.thickness, a.color},
                                  prim::Line{zero.x, -hh, zero.x, hh, a.thickness, a.color}};
    // Labels sit label_size + 0.01 below the x axis or left of the y axis; label_size 0.05 gives
    // 0.06.
    const float label_offset = a.label_size + 0.01f;
    for (float v = x_first; v <= x_last; v += a.x.step) {
        if (!is_tick_value(v)) continue;
        // The data y is 0, so p->y equals zero.y and only p->x is used.
        auto p = axes_point(a, v, 0.0f, "Axes.pieces.x_tick");
        if (!p) return std::unexpected(p.error());
        pieces.push_back(prim::Line{p->x, zero.y - kTickHalf, p->x, zero.y + kTickHalf, a.thickness, a.color});
        pieces.push_back(centred_text(p->x, zero.y - label_offset, a.label_size, a.color, whole_label(v)));
    }
    for (float v = y_first; v <= y_last; v += a.y.step) {
        if (!is_tick_value(v)) continue;
        auto p = axes_point(a, 0.0f, v, "Axes.pieces.y_tick");
        if (!p) return std::unexpected(p.error());
        pieces.push_back(prim::Line{zero.x - kTickHalf, p->y, zero.x + kTickHalf, p->y, a.thickness, a.color});
        pieces.push_back(centred_text(zero.x - label_offset, p->y, a.label_size, a.color, whole_label(v)));
    }
    return pieces;
}

}  // namespace korvel
