#pragma once
// Graph helpers of the axes: sampled graphs, areas, Riemann rectangles, tangents and guide
// lines. The graphed function is supplied by the caller; each evaluation checks its input
// and output ("function input", "function output" finite). Errors the function itself
// raises propagate through these helpers untouched.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shapes/axes_frame.hpp"

namespace korvel {

// The raw function: its conversion to a number may fail with an error value.
using GraphFunction = std::function<Result<float>(float)>;

inline constexpr Color kAreaColor{0.2f, 0.55f, 1.0f, 0.35f};
inline constexpr Color kRiemannColor{0.2f, 0.55f, 1.0f, 0.45f};

// f(x) between the input and output checks.
Result<float> evaluate(const GraphFunction& f, float x);

// "samples must be >= 2", then "{method}.samples must be <= 10000".
Status check_samples(std::uint32_t samples, std::string_view method);
// A helper's interval: its own range (step ignored) or the axes' x range; max must exceed min.
Result<DataRange> graph_interval(const AxesParams& a, const std::optional<DataRange>& x_range);
// Finite "get_graph.discontinuities" for each value.
Status check_discontinuities(const std::vector<float>& values);

struct GraphParams {
    DataRange interval;
    std::uint32_t samples;
    float thickness;
    Color color;
    std::vector<float> discontinuities;
};
// Segments joining consecutive samples, leaving out those that cross a discontinuity and those
// whose ends coincide.
Result<shapes::Pieces> graph_pieces(const AxesParams& a, const GraphFunction& f, const GraphParams& g);

// One polygon: the base under a, the sampled graph, the base under b.
Result<prim::Polygon> area_polygon(const AxesParams& a, const GraphFunction& f, DataRange interval,
                                   std::uint32_t samples, const Color& color);

enum class SampleType { Left, Right, Center };
// "left", "right", "center" or "middle"; else the unknown input_sample_type error.
Result<SampleType> parse_sample_type(std::string_view word);
// The dx checks (positive, then the step limit).
Status check_riemann_dx(DataRange interval, float dx);
Result<shapes::Pieces> riemann_rectangles(const AxesParams& a, const GraphFunction& f, DataRange interval,
                                                  float dx, SampleType type, const Color& color);

// A line of world length `length` through (x, f(x)) along the secant over x +- dx.
Result<prim::Line> tangent_line(const AxesParams& a, const GraphFunction& f, float x, float length, float dx,
                                float thickness, const Color& color);

// A text centred buff away from (x, f(x)) in the direction named by `direction`; the
// point is found before the name is read.
struct GraphLabelParams {
    float x;
    std::string label;
    std::string direction;
    float buff, size;
    Color color;
};
Result<prim::Text> graph_label(const AxesParams& a, const GraphFunction& f, const GraphLabelParams& params);

// Guide lines from the y axis (horizontal) or the x axis (vertical) to data point (x, y);
// names and contexts start with `method` ("get_h_line_to_point", "get_v_line_to_point").
// A point on the axis itself has no guide line: nothing, rather than a line of zero length.
enum class GuideKind { Horizontal, Vertical };
Result<std::optional<prim::Line>> guide_line(const AxesParams& a, GuideKind kind, float x, float y, float thickness,
                                             const Color& color);

}  // namespace korvel
