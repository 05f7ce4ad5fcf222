/*
 * Binds Axes and ParametricFunction. Tuple arguments become DataRange or ParameterRange through
 * convert overloads that the declared constructors find by their argument type. Each method turns
 * its Python handles into floats, colors and callables and checks them, then calls a shape
 * function and wraps the result as a point tuple, one piece or a list of pieces. A user's Python
 * function is wrapped as a GraphFunction that calls back into Python for each x it is asked about.
 * Every guide-line method ends in guide, whatever form its input takes.
 */
#include "python/axes.hpp"

#include <optional>
#include <string>

#include "engine/checks.hpp"
#include "python/composite_shape.hpp"
#include "python/curve_sampling.hpp"
#include "python/declared_class.hpp"
#include "python/point_argument.hpp"
#include "shapes/axes_frame.hpp"
#include "shapes/axes_graphs.hpp"
#include "shapes/grid_plot.hpp"

namespace korvel::py_bind {

namespace {

// A (min, max) or (min, max, step) tuple, its numbers finite.
DataRange to_data_range(py::handle value) {
    // A list is rejected here with a type error; a tuple of the wrong length gets a value error at
    // the next check.
    if (!PyTuple_Check(value.ptr())) raise(Error{ErrorKind::Type, "x_range/y_range must be a 2-tuple or 3-tuple of floats"});
    const Py_ssize_t n = PyTuple_GET_SIZE(value.ptr());
    if (n != 2 && n != 3) raise(Error{ErrorKind::Value, "x_range/y_range must be a 2-tuple or 3-tuple"});
    // PyTuple_GET_ITEM does no bounds check, and the length test above is what guarantees items 0
    // and 1 exist (and 2 when n is 3). A 2-tuple leaves step at its default.
    DataRange r{to_f32(PyTuple_GET_ITEM(value.ptr(), 0), "range"), to_f32(PyTuple_GET_ITEM(value.ptr(), 1), "range")};
    if (n == 3) r.step = to_f32(PyTuple_GET_ITEM(value.ptr(), 2), "range");
    // Runs only after every item has converted, so a non-number item is reported before a bad
    // range.
    unwrap(check_range(r));
    return r;
}

}  // namespace

}  // namespace korvel::py_bind

// The arguments of these types convert here; the declared constructors find them by their
// argument type.
namespace korvel {

// The name argument is ignored, because to_data_range raises with its own x_range/y_range wording.
void convert(DataRange& out, pybind11::handle value, const char*) { out = py_bind::to_data_range(value); }

// Exactly two items and no step, unlike DataRange; any other shape of argument goes to wrong_type
// with the argument's name.
void convert(ParameterRange& out, pybind11::handle value, const char* name) {
    if (!PyTuple_Check(value.ptr()) || PyTuple_GET_SIZE(value.ptr()) != 2) {
        py_bind::wrong_type(name, "a (t_min, t_max) tuple", value);
    }
    out = {py_bind::to_f32(PyTuple_GET_ITEM(value.ptr(), 0), name), py_bind::to_f32(PyTuple_GET_ITEM(value.ptr(), 1), name)};
}

}  // namespace korvel

namespace korvel::py_bind {

namespace {

using PyAxes = PyComposite<AxesParams, 0>;

// None becomes nullopt, and graph_interval then decides the interval from the axes alone.
std::optional<DataRange> to_optional_range(py::handle value) {
    if (value.is_none()) return std::nullopt;
    return to_data_range(value);
}

// The user's callable: its result converts to a number (a TypeError otherwise); its own
// exceptions propagate unchanged.
GraphFunction graph_function(py::handle f) {
    // The closure keeps `f` as a non-owning handle, so it may only run while the Python call that
    // passed `f` is in progress; every use in this file is inside that call.
    return [f](float x) -> Result<float> { return to_f32(f(x), "function output"); };
}

// None falls back to the axes' own thickness without a check. A given value must be positive, and
// errors are named after `method`, e.g. "get_tangent_line.thickness".
float optional_thickness(const PyAxes& self, py::handle thickness, const std::string& method) {
    if (thickness.is_none()) return self.value.thickness;
    const float t = to_f32(thickness, "thickness");
    unwrap(check_positive(t, method + ".thickness"));
    return t;
}

// Both coordinates must be finite before mapping; errors are named after the alias the user
// called, e.g. "Axes.coords_to_point.x".
py::tuple axes_c2p(const AxesParams& a, py::handle x, py::handle y, const std::string& context) {
    const float fx = to_f32(x, "x"), fy = to_f32(y, "y");
    unwrap(check_finite(fx, context + ".x"));
    unwrap(check_finite(fy, context + ".y"));
    return point_result(unwrap(axes_point(a, fx, fy, context)), context);
}

// No finiteness check on the input here; the point is read by point_argument and mapped back to
// data coordinates.
py::tuple axes_p2c(const AxesParams& a, py::handle point, const std::string& context) {
    return point_result(axes_to_data(a, point_argument(point, context)), context);
}

// `f` must be callable, because the graph's y is found by calling it at x; a non-number result
// fails in to_f32.
py::tuple graph_point(const AxesParams& a, py::handle x, py::handle f) {
    if (!PyCallable_Check(f.ptr())) {
        raise(Error{ErrorKind::Type, "Axes.i2gp currently expects the original graph function callable"});
    }
    const float fx = to_f32(x, "x");
    unwrap(check_finite(fx, "Axes.i2gp.x"));
    const float y = unwrap(evaluate(graph_function(f), fx));
    return point_result(unwrap(axes_point(a, fx, y, "Axes.i2gp")), "Axes.i2gp");
}

// A guide line to (x, y), the names prefixed by the point method the call reduces to.
py::object guide(const PyAxes& self, GuideKind kind, float x, float y, py::handle color, py::handle thickness) {
    // The name comes from kind alone, so an error raised through get_v_line_to_graph still reads
    // "get_v_line_to_point.x".
    const std::string method = kind == GuideKind::Horizontal ? "get_h_line_to_point" : "get_v_line_to_point";
    unwrap(check_finite(x, method + ".x"));
    unwrap(check_finite(y, method + ".y"));
    const float t = optional_thickness(self, thickness, method);
    // When no color is given, the axes' color is used.
    const Color c = to_color_or(color, "color", self.value.color);
    const std::optional<prim::Line> line = unwrap(guide_line(self.value, kind, x, y, t, c));
    if (!line) return py::list();  // the point lies on the axis: no piece
    // Callers get either an empty list or a single piece object, depending on where the point
    // lies.
    return piece_object(*line);
}

// Accepts None (no breaks), one number, or an iterable of numbers. The number test runs before the
// iterable test, so a single float becomes a one-element list.
std::vector<float> to_discontinuities(py::handle value) {
    if (value.is_none()) return {};
    if (is_float_compatible(value)) return {to_f32(value, "discontinuities")};
    if (!py::isinstance<py::iterable>(value)) {
        raise(Error{ErrorKind::Type, "get_graph.discontinuities: expected a float or iterable of floats"});
    }
    std::vector<float> values;
    for (py::handle item : py::reinterpret_borrow<py::iterable>(value)) values.push_back(to_f32(item, "discontinuities"));
    return values;
}

}  // namespace

void bind_axes(py::module_& m) {
    // Held as a static constexpr reference so it can serve as the template argument of
    // declared_class and def_declared_pieces.
    static constexpr auto& decl = kAxes;
    auto cls = declared_class<decl, PyAxes>(m);
    // These six properties are read-only views of the stored ranges; none of them has a setter.
    cls.def_property_readonly("x_min", [](const PyAxes& s) { return s.value.x.min; }, decl.member_doc("x_min"));
    cls.def_property_readonly("x_max", [](const PyAxes& s) { return s.value.x.max; }, decl.member_doc("x_max"));
    cls.def_property_readonly("x_step", [](const PyAxes& s) { return s.value.x.step; }, decl.member_doc("x_step"));
    cls.def_property_readonly("y_min", [](const PyAxes& s) { return s.value.y.min; }, decl.member_doc("y_min"));
    cls.def_property_readonly("y_max", [](const PyAxes& s) { return s.value.y.max; }, decl.member_doc("y_max"));
    cls.def_property_readonly("y_step", [](const PyAxes& s) { return s.value.y.step; }, decl.member_doc("y_step"));

    // Each alias is registered as its own method with its own captured context, so errors name the
    // alias that was called.
    for (const char* name : {"c2p", "coords_to_point"}) {
        const std::string context = std::string("Axes.") + name;
        cls.def(
            name, [context](const PyAxes& self, py::handle x, py::handle y) { return axes_c2p(self.value, x, y, context); },
            py::arg("x"), py::arg("y"),
            signature_doc((std::string(name) + "(self, x, y)").c_str(), decl.member_doc(name)).c_str());
    }
    for (const char* name : {"p2c", "point_to_coords"}) {
        const std::string context = std::string("Axes.") + name;
        cls.def(
            name, [context](const PyAxes& self, py::handle point) { return axes_p2c(self.value, point, context); },
            py::arg("point"),
            signature_doc((std::string(name) + "(self, point)").c_str(), decl.member_doc(name)).c_str());
    }
    // Maps the data point (0, 0) through axes_point, and errors are named "Axes.get_origin".
    cls.def(
        "get_origin", [](const PyAxes& self) { return point_result(unwrap(axes_point(self.value, 0, 0, "Axes.get_origin")), "Axes.get_origin"); },
        signature_doc("get_origin(self)", decl.member_doc("get_origin")).c_str());
    // All three aliases share graph_point, whose errors always say "Axes.i2gp", whichever alias
    // was called.
    for (const char* name : {"i2gp", "input_to_graph_point", "get_graph_point"}) {
        cls.def(
            name, [](const PyAxes& self, py::handle x, py::handle f) { return graph_point(self.value, x, f); },
            py::arg("x"), py::arg("f"),
            signature_doc((std::string(name) + "(self, x, f)").c_str(), decl.member_doc(name)).c_str());
    }
    // Does nothing: a call changes neither the object nor its pieces.
    cls.def(
        "add_coordinate_labels", [](const PyAxes&) {},
        signature_doc("add_coordinate_labels(self)", decl.member_doc("add_coordinate_labels")).c_str());
    cls.def(
        "get_graph",
        [](const PyAxes& self, py::handle f, py::handle x_range, py::handle samples, py::handle thickness,
           py::handle color, py::handle use_smoothing, py::handle discontinuities) {
            // interval and discontinuities start empty and are filled below, each only after the
            // earlier checks pass.
            GraphParams g{{}, to_u32(samples, "samples"), to_f32(thickness, "thickness"),
                        to_color_or(color, "color", self.value.color), {}};
            (void)use_smoothing;
            // The checks run in order (samples, thickness, discontinuities, then interval), and
            // the first one that fails is reported.
            unwrap(check_samples(g.samples, "get_graph"));
            unwrap(check_positive(g.thickness, "get_graph.thickness"));
            g.discontinuities = to_discontinuities(discontinuities);
            unwrap(check_discontinuities(g.discontinuities));
            g.interval = unwrap(graph_interval(self.value, to_optional_range(x_range)));
            // `f` is called while the pieces are built, so an exception it raises reaches the
            // Python caller unchanged.
            return piece_list(unwrap(graph_pieces(self.value, graph_function(f), g)));
        },
        py::arg("f"), py::arg("x_range") = py::none(), py::arg("samples") = 60, py::arg("thickness") = 0.008,
        py::arg("color") = py::none(), py::arg("use_smoothing") = false, py::arg("discontinuities") = py::none(),
        signature_doc("get_graph(self, f, x_range=None, samples=60, thickness=0.008, color=None, "
                      "use_smoothing=False, discontinuities=None)", decl.member_doc("get_graph"))
            .c_str());
    cls.def(
        "get_area_under_graph",
        [](const PyAxes& self, py::handle f, py::handle x_range, py::handle samples, py::handle color) {
            const std::uint32_t n = to_u32(samples, "samples");
            // The default color is kAreaColor rather than the axes' own color.
            const Color c = to_color_or(color, "color", kAreaColor);
            unwrap(check_samples(n, "get_area_under_graph"));
            const DataRange interval = unwrap(graph_interval(self.value, to_optional_range(x_range)));
            return piece_object(unwrap(area_polygon(self.value, graph_function(f), interval, n, c)));
        },
        py::arg("f"), py::arg("x_range") = py::none(), py::arg("samples") = 64, py::arg("color") = py::none(),
        signature_doc("get_area_under_graph(self, f, x_range=None, samples=64, color=None)", decl.member_doc("get_area_under_graph"))
            .c_str());
    cls.def(
        "get_riemann_rectangles",
        [](const PyAxes& self, py::handle f, py::handle x_range, py::handle dx, py::handle input_sample_type,
           py::handle color) {
            const std::string type_word = to_text(input_sample_type, "input_sample_type");
            const Color c = to_color_or(color, "color", kRiemannColor);
            const DataRange interval = unwrap(graph_interval(self.value, to_optional_range(x_range)));
            // When dx is None, the axes' x step is used; check_riemann_dx then checks whichever
            // step applies against the interval.
            const float step = dx.is_none() ? self.value.x.step : to_f32(dx, "dx");
            unwrap(check_riemann_dx(interval, step));
            // The sample-type word is parsed only after the interval and step have been checked,
            // though it was read first.
            const SampleType type = unwrap(parse_sample_type(type_word));
            return piece_list(unwrap(riemann_rectangles(self.value, graph_function(f), interval, step, type, c)));
        },
        py::arg("f"), py::arg("x_range") = py::none(), py::arg("dx") = py::none(),
        py::arg("input_sample_type") = "left", py::arg("color") = py::none(),
        signature_doc("get_riemann_rectangles(self, f, x_range=None, dx=None, input_sample_type='left', color=None)", decl.member_doc("get_riemann_rectangles"))
            .c_str());
    cls.def(
        "get_tangent_line",
        [](const PyAxes& self, py::handle f, py::handle x, py::handle length, py::handle dx, py::handle color,
           py::handle thickness) {
            // All three are converted before any check, so a non-number fails before a range
            // error.
            const float fx = to_f32(x, "x"), len = to_f32(length, "length"), step = to_f32(dx, "dx");
            const Color c = to_color_or(color, "color", self.value.color);
            unwrap(check_finite(fx, "get_tangent_line.x"));
            unwrap(check_positive(len, "get_tangent_line.length"));
            unwrap(check_positive(step, "get_tangent_line.dx"));
            const float t = optional_thickness(self, thickness, "get_tangent_line");
            return piece_object(unwrap(tangent_line(self.value, graph_function(f), fx, len, step, t, c)));
        },
        py::arg("f"), py::arg("x"), py::arg("length") = 0.35, py::arg("dx") = 0.001, py::arg("color") = py::none(),
        py::arg("thickness") = py::none(),
        signature_doc("get_tangent_line(self, f, x, length=0.35, dx=0.001, color=None, thickness=None)", decl.member_doc("get_tangent_line"))
            .c_str());
    cls.def(
        "get_graph_label",
        [](const PyAxes& self, py::handle f, py::handle label, py::handle x, py::handle direction, py::handle buff,
           py::handle size, py::handle color) {
            // When x is None, the label goes at the axes' x max. When size is None, the axes'
            // label_size is used. The fields are listed in GraphLabelParams' member order.
            GraphLabelParams params{x.is_none() ? self.value.x.max : to_f32(x, "x"), to_text(label, "label"),
                                to_text(direction, "direction"), to_f32(buff, "buff"),
                                size.is_none() ? self.value.label_size : to_f32(size, "size"),
                                to_color_or(color, "color", self.value.color)};
            unwrap(check_finite(params.x, "get_graph_label.x"));
            unwrap(check_finite(params.buff, "get_graph_label.buff"));
            // Only a given size is checked; the fallback label_size is used as stored.
            if (!size.is_none()) unwrap(check_positive(params.size, "get_graph_label.size"));
            return piece_object(unwrap(graph_label(self.value, graph_function(f), params)));
        },
        py::arg("f"), py::arg("label") = "f(x)", py::arg("x") = py::none(), py::arg("direction") = "RIGHT",
        py::arg("buff") = 0.04, py::arg("size") = py::none(), py::arg("color") = py::none(),
        signature_doc("get_graph_label(self, f, label='f(x)', x=None, direction='RIGHT', buff=0.04, size=None, "
                      "color=None)",
                      decl.member_doc("get_graph_label"))
            .c_str());
    // The horizontal and vertical variants share one lambda, with the kind captured per name.
    for (const auto& [name, kind] : {std::pair{"get_h_line_to_point", GuideKind::Horizontal},
                                     std::pair{"get_v_line_to_point", GuideKind::Vertical}}) {
        cls.def(
            name,
            [kind](const PyAxes& self, py::handle x, py::handle y, py::handle color, py::handle thickness) {
                return guide(self, kind, to_f32(x, "x"), to_f32(y, "y"), color, thickness);
            },
            py::arg("x"), py::arg("y"), py::arg("color") = py::none(), py::arg("thickness") = py::none(),
            signature_doc((std::string(name) + "(self, x, y, color=None, thickness=None)").c_str(),
                          decl.member_doc(name))
                .c_str());
    }
    for (const auto& [name, kind] : {std::pair{"get_h_line_to_graph", GuideKind::Horizontal},
                                     std::pair{"get_v_line_to_graph", GuideKind::Vertical}}) {
        cls.def(
            name,
            [kind](const PyAxes& self, py::handle f, py::handle x, py::handle color, py::handle thickness) {
                const float fx = to_f32(x, "x");
                // y comes from f(x), so the guide line ends on the graph.
                const float y = unwrap(evaluate(graph_function(f), fx));
                return guide(self, kind, fx, y, color, thickness);
            },
            py::arg("f"), py::arg("x"), py::arg("color") = py::none(), py::arg("thickness") = py::none(),
            signature_doc((std::string(name) + "(self, f, x, color=None, thickness=None)").c_str(),
                          decl.member_doc(name))
                .c_str());
    }
    for (const auto& [name, kind] : {std::pair{"get_h_line", GuideKind::Horizontal},
                                     std::pair{"get_v_line", GuideKind::Vertical}}) {
        const std::string context = std::string("Axes.") + name;
        cls.def(
            name,
            [kind, context](const PyAxes& self, py::handle point, py::handle color, py::handle thickness) {
                // The point is taken in scene coordinates, mapped back to data coordinates and
                // checked finite, then follows the same guide path as the methods above.
                const Point world = point_argument(point, context);
                const Point data = axes_to_data(self.value, world);
                unwrap(check_point_finite(data, context));
                return guide(self, kind, data.x, data.y, color, thickness);
            },
            py::arg("point"), py::arg("color") = py::none(), py::arg("thickness") = py::none(),
            signature_doc((std::string(name) + "(self, point, color=None, thickness=None)").c_str(),
                          decl.member_doc(name))
                .c_str());
    }
    def_declared_pieces<decl>(cls, &axes_pieces);
}

void bind_parametric_function(py::module_& m) {
    using C = PyKeptComposite<ParametricParams, 0>;
    static constexpr auto& decl = kParametricFunction;
    auto cls = declared_class<decl, C>(m);
    cls.def(
        "pieces",
        [](const C& self) {
            // The parameters are checked before sampling starts. sample_curve gets an identity
            // mapping, so the sampled points become the polyline as they are.
            const PlotParams plot = plot_params(self.value);
            unwrap(check_parametric(plot));
            const std::vector<Point> points =
                sample_curve(self.kept, plot, "ParametricFunction", [](Point p) { return p; }, nullptr);
            return piece_list(polyline_pieces(points, plot.thickness, plot.color));
        },
        signature_doc("pieces(self)", decl.member_doc("pieces")).c_str());
}

}  // namespace korvel::py_bind
