/*
 * Implements the graph helpers declared for the axes. Each helper evaluates the caller's function
 * through evaluate, which checks the input and output for finiteness. It maps data to world
 * coordinates with axes_point under a context naming the helper and method. The first error,
 * whether raised by the function, a check or a non-finite point, is returned as is and any pieces
 * built so far are dropped. The check functions (check_samples, graph_interval and
 * check_riemann_dx) guard the divisions and loops the builders rely on.
 */
#include "shapes/axes_graphs.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/checks.hpp"
#include "engine/messages.hpp"
#include "shapes/grid_planes.hpp"
#include "shapes/direction.hpp"
#include "shapes/grid_plot.hpp"
#include "shapes/number_pieces.hpp"

namespace korvel {

namespace {

template <class T>
std::unexpected<Error> failed(const Result<T>& r) {
    return std::unexpected(r.error());
}
std::unexpected<Error> failed(const Status& s) { return std::unexpected(s.error()); }

// The world point of (x, f(x)).
Result<Point> graph_point(const AxesParams& a, const GraphFunction& f, float x, std::string_view context) {
    // The function's own error, or a failed input or output check, is returned before any mapping.
    auto y = evaluate(f, x);
    if (!y) return failed(y);
    return axes_point(a, x, *y, context);
}

}  // namespace

Result<float> evaluate(const GraphFunction& f, float x) {
    // The input is checked first, so f is never called with a non-finite x.
    if (auto s = check_finite(x, "function input"); !s) return failed(s);
    auto y = f(x);
    // An error from f itself passes through with its own message.
    if (!y) return y;
    if (auto s = check_finite(*y, "function output"); !s) return failed(s);
    return y;
}

Status check_samples(std::uint32_t samples, std::string_view method) {
    // Rejecting fewer than 2 samples keeps samples - 1 non-zero in the spacing of graph_pieces and
    // area_polygon.
    if (samples < 2) return value_error("samples must be >= 2");
    if (samples > kMaxPlotSamples) return value_error(std::string(method) + ".samples must be <= 10000");
    return {};
}

Result<DataRange> graph_interval(const AxesParams& a, const std::optional<DataRange>& x_range) {
    // Falls back to the axes' x range; equal ends are rejected too.
    const DataRange r = x_range.value_or(a.x);
    if (r.max <= r.min) return value_error("x_range max must be greater than min");
    return r;
}

Status check_discontinuities(const std::vector<float>& values) {
    for (const float d : values) {
        // Stops at the first non-finite value.
        if (auto s = check_finite(d, "get_graph.discontinuities"); !s) return s;
    }
    return {};
}

Result<shapes::Pieces> graph_pieces(const AxesParams& a, const GraphFunction& f, const GraphParams& g) {
    const float lo = g.interval.min;
    // Sample spacing; interval 0..1 with 5 samples gives dx = 0.25 and x = 0, 0.25, 0.5, 0.75, 1,
    // joined by at most 4 lines, hence the reserve.
    const float dx = (g.interval.max - lo) / static_cast<float>(g.samples - 1);
    shapes::Pieces pieces;
    pieces.reserve(g.samples - 1);
    Point previous{};
    float previous_x = 0.0f;
    for (std::uint32_t i = 0; i < g.samples; ++i) {
        // Each x is computed from i rather than accumulated, so rounding does not build up along
        // the sweep.
        const float x = static_cast<float>(i) * dx + lo;
        auto p = graph_point(a, f, x, "get_graph point");
        if (!p) return failed(p);
        if (i > 0) {
            const float left = std::min(previous_x, x), right = std::max(previous_x, x);
            // A segment is dropped when a discontinuity lies in the half-open span (left, right];
            // with samples at 0.5 and 0.75, d = 0.75 drops that segment and d = 0.5 drops the one
            // before it.
            const bool broken = std::any_of(g.discontinuities.begin(), g.discontinuities.end(),
                                            [&](float d) { return left < d && d <= right; });
            if (!broken && has_length(previous, *p)) pieces.push_back(prim::Line{previous.x, previous.y, p->x, p->y, g.thickness, g.color});
        }
        // Updated even when the segment is dropped, so the next segment starts at this sample.
        previous = *p;
        previous_x = x;
    }
    return pieces;
}

Result<prim::Polygon> area_polygon(const AxesParams& a, const GraphFunction& f, DataRange interval,
                                   std::uint32_t samples, const Color& color) {
    std::vector<Point> points;
    // samples graph points plus the two base points; 64 samples make 66 vertices.
    points.reserve(std::size_t{samples} + 2);
    // Base points lie at data y = 0, on the x axis line.
    auto left = axes_point(a, interval.min, 0.0f, "get_area_under_graph.left_base");
    if (!left) return failed(left);
    points.push_back(*left);
    // Relies on check_samples having ruled out fewer than 2 samples.
    const float step = (interval.max - interval.min) / static_cast<float>(samples - 1);
    for (std::uint32_t i = 0; i < samples; ++i) {
        auto p = graph_point(a, f, static_cast<float>(i) * step + interval.min, "get_area_under_graph.graph");
        if (!p) return failed(p);
        points.push_back(*p);
    }
    auto right = axes_point(a, interval.max, 0.0f, "get_area_under_graph.right_base");
    if (!right) return failed(right);
    points.push_back(*right);
    return prim::Polygon{std::move(points), color};
}

Result<SampleType> parse_sample_type(std::string_view word) {
    if (word == "left") return SampleType::Left;
    if (word == "right") return SampleType::Right;
    // "middle" is accepted as another word for Center; matching is exact and case-sensitive.
    if (word == "center" || word == "middle") return SampleType::Center;
    return value_error("unknown input_sample_type " + quoted(word) + "; expected left, right, or center");
}

Status check_riemann_dx(DataRange interval, float dx) {
    if (auto s = check_positive(dx, "get_riemann_rectangles.dx"); !s) return s;
    return check_step_count(interval.min, interval.max, dx, "get_riemann_rectangles.dx", "steps");
}

Result<shapes::Pieces> riemann_rectangles(const AxesParams& a, const GraphFunction& f, DataRange interval,
                                                  float dx, SampleType type, const Color& color) {
    shapes::Pieces pieces;
    const float b = interval.max;
    // The loop stops within 1e-6 of b, so a float residue adds no sliver. The last rectangle is
    // clipped to b: on [0, 1] with dx 0.3, the rectangles span 0-0.3, 0.3-0.6, 0.6-0.9 and 0.9-1.
    for (float x = interval.min; x < b - 1e-6f;) {
        const float next = std::min(x + dx, b);
        // A dx too small to change x in float arithmetic would otherwise loop forever.
        if (next <= x) return value_error("get_riemann_rectangles.dx is too small to advance x");
        const float s = type == SampleType::Left ? x : type == SampleType::Right ? next : (x + next) / 2.0f;
        auto y = evaluate(f, s);
        if (!y) return failed(y);
        auto base = axes_point(a, x, 0.0f, "get_riemann_rectangles.base");
        if (!base) return failed(base);
        auto top = axes_point(a, next, *y, "get_riemann_rectangles.graph");
        if (!top) return failed(top);
        // Centred between the base corner and the opposite top corner, so a negative f(s) gives a
        // rectangle below the axis. The height floor of 1e-6 keeps f(s) = 0 from giving a
        // zero-height rectangle.
        pieces.push_back(prim::Rectangle{(base->x + top->x) / 2.0f, (base->y + top->y) / 2.0f,
                                         std::fabs(top->x - base->x), std::max(std::fabs(top->y - base->y), 1e-6f),
                                         color});
        x = next;
    }
    return pieces;
}

Result<prim::Line> tangent_line(const AxesParams& a, const GraphFunction& f, float x, float length, float dx,
                                float thickness, const Color& color) {
    // The point itself is evaluated before the two neighbours, so its error takes precedence.
    auto p = graph_point(a, f, x, "get_tangent_line.point");
    if (!p) return failed(p);
    auto left = graph_point(a, f, x - dx, "get_tangent_line.left");
    if (!left) return failed(left);
    auto right = graph_point(a, f, x + dx, "get_tangent_line.right");
    if (!right) return failed(right);
    // The secant is taken in world coordinates, so its direction follows the box's aspect rather
    // than the data slope.
    const float ux = right->x - left->x, uy = right->y - left->y;
    const float norm = std::hypot(ux, uy);
    // Written as a negation so that a NaN norm is rejected too.
    if (!(norm > 1e-8f)) return value_error("get_tangent_line: tangent direction is degenerate");
    const float half = length / 2.0f;
    // Half-length vector along the unit secant; length 0.35 puts each end 0.175 from the point.
    const float hx = ux / norm * half, hy = uy / norm * half;
    return prim::Line{p->x - hx, p->y - hy, p->x + hx, p->y + hy, thickness, color};
}

Result<prim::Text> graph_label(const AxesParams& a, const GraphFunction& f, const GraphLabelParams& params) {
    // The point comes first, so a failing function is reported before an unknown direction.
    auto p = graph_point(a, f, params.x, "get_graph_label point");
    if (!p) return failed(p);
    auto d = shapes::parse_direction(params.direction);
    if (!d) return failed(d);
    return centred_text(p->x + params.buff * static_cast<float>(d->dx), p->y + params.buff * static_cast<float>(d->dy),
                        params.size, params.color, params.label);
}

Result<std::optional<prim::Line>> guide_line(const AxesParams& a, GuideKind kind, float x, float y, float thickness,
                                             const Color& color) {
    // The method name prefixes both contexts, as in "get_h_line_to_point.base".
    const std::string method = kind == GuideKind::Horizontal ? "get_h_line_to_point" : "get_v_line_to_point";
    // A horizontal guide starts on the y axis at data (0, y); a vertical one starts on the x axis
    // at (x, 0).
    auto base = kind == GuideKind::Horizontal ? axes_point(a, 0.0f, y, method + ".base")
                                              : axes_point(a, x, 0.0f, method + ".base");
    if (!base) return failed(base);
    auto tip = axes_point(a, x, y, method + ".tip");
    if (!tip) return failed(tip);
    // A point on the axis itself gives nothing rather than an error.
    if (!has_length(*base, *tip)) return std::nullopt;
    return prim::Line{base->x, base->y, tip->x, tip->y, thickness, color};
}

}  // namespace korvel
