/*
 * Validates the settings for sampling a curve and turns sampled points into line pieces.
 * check_plot and check_parametric enforce the same rules in a different order and with different
 * messages. plot_time gives the parameter for a sample index, and polyline_pieces joins
 * consecutive samples.
 */
#include "shapes/grid_plot.hpp"

#include "engine/checks.hpp"

namespace korvel {

Status check_plot(const PlotParams& p) {
    if (p.samples < 2) return value_error("plot: samples must be >= 2");
    if (p.samples > kMaxPlotSamples) return value_error("plot.samples must be <= 10000");
    if (auto s = check_finite(p.t_min, "plot.t_range min"); !s) return s;
    if (auto s = check_finite(p.t_max, "plot.t_range max"); !s) return s;
    if (p.t_min >= p.t_max) return value_error("plot: t_range max must be > min");
    return check_positive(p.thickness, "plot.thickness");
}

Status check_parametric(const PlotParams& p) {
    if (auto s = check_finite(p.t_min, "ParametricFunction.t_min"); !s) return s;
    if (auto s = check_finite(p.t_max, "ParametricFunction.t_max"); !s) return s;
    if (p.t_min >= p.t_max) return value_error("ParametricFunction: t_range max must be > min");
    if (p.samples < 2) return value_error("ParametricFunction: samples must be >= 2");
    if (p.samples > kMaxPlotSamples) return value_error("ParametricFunction.samples must be <= 10000");
    return check_positive(p.thickness, "ParametricFunction.thickness");
}

float plot_time(const PlotParams& p, std::uint32_t i) {
    // The checks keep samples at least 2, so the divisor is at least 1. For example, t 0..1 with 5
    // samples gives dt 0.25, and index 4 lands on 1.0.
    const float dt = (p.t_max - p.t_min) / static_cast<float>(p.samples - 1);
    return static_cast<float>(i) * dt + p.t_min;
}

shapes::Pieces polyline_pieces(std::span<const Point> points, float thickness, const Color& color) {
    shapes::Pieces pieces;
    // Fewer than two points form no segment; the early return also keeps size() - 1 from wrapping
    // on an empty span.
    if (points.size() < 2) return pieces;
    pieces.reserve(points.size() - 1);
    for (std::size_t i = 1; i < points.size(); ++i) {
        // Skipped coincident pairs can leave fewer than size() - 1 lines, so the reservation is an
        // upper bound.
        if (!has_length(points[i - 1], points[i])) continue;
        pieces.push_back(prim::Line{points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, thickness, color});
    }
    return pieces;
}

}  // namespace korvel
