#pragma once
// Sampling a parametric curve over a range and joining the samples with lines.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/color.hpp"
#include "engine/error.hpp"
#include "engine/shape_record.hpp"
#include "shapes/declaration.hpp"
#include "shapes/piece.hpp"

namespace korvel {

inline constexpr std::uint32_t kMaxPlotSamples = 10000;

struct PlotParams {
    float t_min, t_max;
    Color color;
    std::uint32_t samples;
    float thickness;
};

// Sample count, range, thickness, in that order.
Status check_plot(const PlotParams& p);
// A standalone curve's checks: range, then sample count, then thickness, named after it.
Status check_parametric(const PlotParams& p);

// The parameter interval of a ParametricFunction, given as a (t_min, t_max) tuple.
struct ParameterRange {
    float min, max;
};
// ParametricFunction's own parameters; its function is kept beside them.
struct ParametricParams {
    ParameterRange t_range;
    Color color;
    std::uint32_t samples;
    float thickness;
};
inline PlotParams plot_params(const ParametricParams& p) {
    return {p.t_range.min, p.t_range.max, p.color, p.samples, p.thickness};
}
inline Status check_parametric_function(const ParametricParams& p) { return check_parametric(plot_params(p)); }

inline constexpr auto kParametricFunction = shapes::declare<ParametricParams>(
    "ParametricFunction", "A curve t -> fn_(t) = (x, y) in world coordinates.",
    "fn_ maps t in t_range = (t_min, t_max) to a world point (x, y).", &check_parametric_function,
    std::array{shapes::Member{"pieces", "(self) -> list[Line]", "samples - 1 new Line pieces joining the curve's samples."}},
    shapes::kept_object<ParametricParams>("fn_", "The curve: a callable from t to an (x, y) world point.")
        .typed("Callable[[float], Tuple[float, float]]"),
    shapes::required("t_range", &ParametricParams::t_range, "The parameter interval (t_min, t_max).")
        .hidden()
        .typed("Tuple[float, float]"),
    shapes::required("color", &ParametricParams::color, "Line colour.").hidden(),
    shapes::with_default("samples", &ParametricParams::samples, 60, "Number of samples of t, ends included.").hidden(),
    shapes::with_default("thickness", &ParametricParams::thickness, 0.01, "Line width (world units).").hidden());
// i x dt + t_min with dt = (t_max - t_min) / (samples - 1).
float plot_time(const PlotParams& p, std::uint32_t i);
// One line per pair of consecutive points that do not coincide.
shapes::Pieces polyline_pieces(std::span<const Point> points, float thickness, const Color& color);

}  // namespace korvel
