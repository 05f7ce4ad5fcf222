#pragma once
// Sampling a parametric curve over a range and joining the samples with lines.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/color.hpp"
#include "engine/error.hpp"
#include "engine/shape_record.hpp"
#include "shapes/piece.hpp"

namespace korvel {

inline constexpr std::uint32_t kMaxPlotSamples = 10000;

struct PlotSpec {
    float t_min, t_max;
    Color color;
    std::uint32_t samples;
    float thickness;
};

// Sample count, range, thickness, in that order.
Status check_plot(const PlotSpec& p);
// A standalone curve's checks: range, then sample count, then thickness, named after it.
Status check_parametric(const PlotSpec& p);
// i x dt + t_min with dt = (t_max - t_min) / (samples - 1).
float plot_time(const PlotSpec& p, std::uint32_t i);
// One line per pair of consecutive points that do not coincide.
shapes::Pieces polyline_pieces(std::span<const Point> points, float thickness, const Color& color);

}  // namespace korvel
