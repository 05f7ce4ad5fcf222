#pragma once
// Sampling a Python callable t -> (x, y) over a plot range.
#include <pybind11/pybind11.h>

#include <functional>
#include <string_view>
#include <vector>

#include "shapes/grid_plot.hpp"

namespace korvel::py_bind {

namespace py = pybind11;

// Calls f at every sample time; each result must be a 2-tuple of finite numbers
// ("{who}: callable must return (x, y) tuple", "{who} callable x/y must be finite"). Each
// point is then mapped to the world and, when `world_context` is given, checked finite.
std::vector<Point> sample_curve(py::handle f, const PlotParams& plot, std::string_view who,
                                const std::function<Point(Point)>& to_world, const char* world_context);

}  // namespace korvel::py_bind
