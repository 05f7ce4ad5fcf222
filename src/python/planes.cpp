/*
 * Registers the Python classes for four coordinate grids. NumberPlane has its own wrapper, which
 * stores the plane parameters together with an origin computed once at construction. Its
 * coordinate methods, get_origin and plot all pass that stored pair to the engine's plane/world
 * conversions. The complex plane, polar plane and number line reuse the generic composite wrapper
 * and differ only in the pieces function they expose, plus a piece-count function for the polar
 * plane. Every coordinate result goes through point_result, so a mapping that yields a non-finite
 * point raises instead of returning it.
 */
#include "python/planes.hpp"

#include <string>

#include "engine/checks.hpp"
#include "python/composite_shape.hpp"
#include "python/curve_sampling.hpp"
#include "python/declared_class.hpp"
#include "python/point_argument.hpp"
#include "shapes/grid_number_line.hpp"
#include "shapes/grid_planes.hpp"
#include "shapes/grid_plot.hpp"

namespace korvel::py_bind {

namespace {

// The plane and its snapped origin, computed once when it is made.
struct PyNumberPlane {
    PlaneParams value;
    Point origin;

    // The second argument is unused. The origin is derived from the plane here, once, so c2p, p2c,
    // get_origin and plot all share the same snapped value instead of recomputing it.
    static PyNumberPlane from_arguments(PlaneParams&& plane, py::object&&) { return {plane, plane_origin(plane)}; }
};

// Both inputs are converted before either is checked, so with x infinite and y a string, the type
// error for y is raised first. Finite-check errors name the coordinate after the context, e.g.
// "NumberPlane.c2p.x". The mapped point is checked again by point_result.
py::tuple plane_c2p(const PyNumberPlane& s, py::handle x, py::handle y, const std::string& context) {
    const float fx = to_f32(x, "x"), fy = to_f32(y, "y");
    unwrap(check_finite(fx, context + ".x"));
    unwrap(check_finite(fy, context + ".y"));
    return point_result(plane_to_world(s.value, s.origin, fx, fy), context);
}

// The input may be anything point_argument accepts, including a measurable object, whose box
// centre is used. point_argument rejects a non-finite input, and point_result rejects a non-finite
// output.
py::tuple plane_p2c(const PyNumberPlane& s, py::handle point, const std::string& context) {
    return point_result(world_to_plane(s.value, s.origin, point_argument(point, context)), context);
}

// Only a tuple or list (or a subclass of one) of exactly two items passes; other sequence types,
// such as a range, are refused. For example, (0, 6.28) gives {0.0, 6.28}, while (0, 1, 2) raises a
// type error naming arg.
std::pair<float, float> to_range(py::handle value, const char* arg) {
    if (!PyTuple_Check(value.ptr()) && !PyList_Check(value.ptr())) wrong_type(arg, "a (min, max) pair", value);
    py::sequence items = py::reinterpret_borrow<py::sequence>(value);
    if (items.size() != 2) wrong_type(arg, "a (min, max) pair", value);
    return {to_f32(items[0], arg), to_f32(items[1], arg)};
}

// Samples f over the range in data coordinates and joins the world points.
py::list plot_curve(const PyNumberPlane& s, py::handle f, py::handle t_range, py::handle color, py::handle samples,
                    py::handle thickness) {
    // The range, colour, sample count and thickness are all converted before any validation, so a
    // conversion error is reported ahead of a range error.
    const auto [t_min, t_max] = to_range(t_range, "t_range");
    // A colour of None becomes white, which matches the None default declared in the binding.
    const PlotParams plot{t_min, t_max, to_color_or_white(color, "color"), to_u32(samples, "samples"),
                        to_f32(thickness, "thickness")};
    // Validation raises here, before sample_curve is reached, so f is never called with invalid
    // plot parameters.
    unwrap(check_plot(plot));
    // Captures the plane by reference and maps each sampled data-space point to world space with
    // the same origin c2p uses.
    const auto to_world = [&s](Point p) { return plane_to_world(s.value, s.origin, p.x, p.y); };
    const std::vector<Point> points = sample_curve(f, plot, "plot", to_world, "plot point");
    // The sampled world points are joined into polyline pieces of the plot's thickness and colour,
    // then handed back as a Python list.
    return piece_list(polyline_pieces(points, plot.thickness, plot.color));
}

}  // namespace

void bind_number_plane(py::module_& m) {
    // A reference to the declaration, used both as the template argument of the class helpers and
    // as the source of every member docstring.
    static constexpr auto& decl = kNumberPlane;
    auto cls = declared_class<decl, PyNumberPlane>(m);
    using Self = PyNumberPlane;
    // c2p and coords_to_point are aliases. They differ only in the context string that appears in
    // their error messages, and p2c/point_to_coords follow the same pattern.
    cls.def(
        "c2p", [](const Self& self, py::handle x, py::handle y) { return plane_c2p(self, x, y, "NumberPlane.c2p"); },
        py::arg("x"), py::arg("y"), signature_doc("c2p(self, x, y)", decl.member_doc("c2p")).c_str());
    cls.def(
        "coords_to_point",
        [](const Self& self, py::handle x, py::handle y) {
            return plane_c2p(self, x, y, "NumberPlane.coords_to_point");
        },
        py::arg("x"), py::arg("y"),
        signature_doc("coords_to_point(self, x, y)", decl.member_doc("coords_to_point")).c_str());
    cls.def(
        "p2c", [](const Self& self, py::handle point) { return plane_p2c(self, point, "NumberPlane.p2c"); },
        py::arg("point"), signature_doc("p2c(self, point)", decl.member_doc("p2c")).c_str());
    cls.def(
        "point_to_coords",
        [](const Self& self, py::handle point) { return plane_p2c(self, point, "NumberPlane.point_to_coords"); },
        py::arg("point"), signature_doc("point_to_coords(self, point)", decl.member_doc("point_to_coords")).c_str());
    cls.def(
        "get_origin", [](const Self& self) { return point_result(self.origin, "NumberPlane.get_origin"); },
        signature_doc("get_origin(self)", decl.member_doc("get_origin")).c_str());
    // The text signature repeats the defaults samples=96 and thickness=0.006 by hand, so changing
    // a py::arg default means changing the signature text too.
    cls.def(
        "plot",
        [](const Self& self, py::handle f, py::handle t_range, py::handle color, py::handle samples,
           py::handle thickness) { return plot_curve(self, f, t_range, color, samples, thickness); },
        py::arg("f"), py::arg("t_range"), py::arg("color") = py::none(), py::arg("samples") = 96,
        py::arg("thickness") = 0.006,
        signature_doc("plot(self, f, t_range, color=None, samples=96, thickness=0.006)", decl.member_doc("plot"))
            .c_str());
    // The grid's pieces come from plane_grid_pieces applied to the stored plane parameters.
    def_declared_pieces<decl>(cls, &plane_grid_pieces);
}

void bind_complex_plane(py::module_& m) {
    auto cls = declared_class<kComplexPlane, PyComposite<ComplexPlaneParams, 0>>(m);
    def_declared_pieces<kComplexPlane>(cls, &complex_plane_pieces);
}

void bind_polar_plane(py::module_& m) {
    auto cls = declared_class<kPolarPlane, PyComposite<PolarPlaneParams, 0>>(m);
    // Of these grids, only the polar plane also registers a piece-count function before its
    // pieces.
    def_piece_count<polar_plane_piece_count>(cls);
    def_declared_pieces<kPolarPlane>(cls, &polar_plane_pieces);
}

void bind_number_line(py::module_& m) {
    auto cls = declared_class<kNumberLine, PyComposite<NumberLineParams, 0>>(m);
    def_declared_pieces<kNumberLine>(cls, &number_line_pieces);
}

}  // namespace korvel::py_bind
