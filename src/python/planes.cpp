#include "python/planes.hpp"

#include <string>

#include "engine/checks.hpp"
#include "python/composite_shape.hpp"
#include "python/curve_sampling.hpp"
#include "python/point_argument.hpp"
#include "shapes/grid_number_line.hpp"
#include "shapes/grid_planes.hpp"
#include "shapes/grid_plot.hpp"

namespace korvel::py_bind {

namespace {

constexpr const char* kGridPiecesDoc = "New Line pieces of the grid, then its axes.";

template <class Fields>
void plane_fields(py::class_<PyComposite<Fields, 0>>& cls, PlaneSpec Fields::*plane) {
    auto field = [&](const char* name, auto PlaneSpec::*member) {
        cls.def_property_readonly(name, [plane, member](const PyComposite<Fields, 0>& self) {
            const auto& value = self.value.*plane.*member;
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, Color>) {
                return py::cast(PyColor{value});
            } else {
                return py::cast(value);
            }
        });
    };
    field("x_min", &PlaneSpec::x_min);
    field("x_max", &PlaneSpec::x_max);
    field("y_min", &PlaneSpec::y_min);
    field("y_max", &PlaneSpec::y_max);
    field("x_step", &PlaneSpec::x_step);
    field("y_step", &PlaneSpec::y_step);
    field("grid_color", &PlaneSpec::grid_color);
    field("axis_color", &PlaneSpec::axis_color);
    field("thickness", &PlaneSpec::thickness);
    field("axis_thickness", &PlaneSpec::axis_thickness);
}

PlaneSpec plane_arguments(py::handle x_min, py::handle x_max, py::handle y_min, py::handle y_max, py::handle x_step,
                          py::handle y_step, py::handle grid_color, py::handle axis_color, py::handle thickness,
                          py::handle axis_thickness) {
    return {to_f32(x_min, "x_min"),
            to_f32(x_max, "x_max"),
            to_f32(y_min, "y_min"),
            to_f32(y_max, "y_max"),
            to_f32(x_step, "x_step"),
            to_f32(y_step, "y_step"),
            to_color_or(grid_color, "grid_color", kPlaneGridColor),
            to_color_or_white(axis_color, "axis_color"),
            to_f32(thickness, "thickness"),
            to_f32(axis_thickness, "axis_thickness")};
}

struct NumberPlaneSpec {
    PlaneSpec plane;
    Point origin;
};

py::tuple plane_c2p(const NumberPlaneSpec& s, py::handle x, py::handle y, const std::string& context) {
    const float fx = to_f32(x, "x"), fy = to_f32(y, "y");
    unwrap(check_finite(fx, context + ".x"));
    unwrap(check_finite(fy, context + ".y"));
    return point_result(plane_to_world(s.plane, s.origin, fx, fy), context);
}

py::tuple plane_p2c(const NumberPlaneSpec& s, py::handle point, const std::string& context) {
    return point_result(world_to_plane(s.plane, s.origin, point_argument(point, context)), context);
}

std::pair<float, float> to_range(py::handle value, const char* arg) {
    if (!PyTuple_Check(value.ptr()) && !PyList_Check(value.ptr())) wrong_type(arg, "a (min, max) pair", value);
    py::sequence items = py::reinterpret_borrow<py::sequence>(value);
    if (items.size() != 2) wrong_type(arg, "a (min, max) pair", value);
    return {to_f32(items[0], arg), to_f32(items[1], arg)};
}

// Samples f over the range in data coordinates and joins the world points.
py::list plot_curve(const NumberPlaneSpec& s, py::handle f, py::handle t_range, py::handle color, py::handle samples,
                    py::handle thickness) {
    const auto [t_min, t_max] = to_range(t_range, "t_range");
    const PlotSpec plot{t_min, t_max, to_color_or_white(color, "color"), to_u32(samples, "samples"),
                        to_f32(thickness, "thickness")};
    unwrap(check_plot(plot));
    const auto to_world = [&s](Point p) { return plane_to_world(s.plane, s.origin, p.x, p.y); };
    const std::vector<Point> points = sample_curve(f, plot, "plot", to_world, "plot point");
    return piece_list(polyline_pieces(points, plot.thickness, plot.color));
}

}  // namespace

void bind_number_plane(py::module_& m) {
    auto cls = composite_class<PyComposite<NumberPlaneSpec, 0>>(m, "NumberPlane",
                                        "A rectangular grid whose data origin snaps to the grid line nearest the "
                                        "middle; one data unit is one grid step.");
    cls.def(py::init([](py::handle x_min, py::handle x_max, py::handle y_min, py::handle y_max, py::handle x_step,
                        py::handle y_step, py::handle grid_color, py::handle axis_color, py::handle thickness,
                        py::handle axis_thickness) {
                const PlaneSpec p = plane_arguments(x_min, x_max, y_min, y_max, x_step, y_step, grid_color,
                                                    axis_color, thickness, axis_thickness);
                unwrap(check_number_plane(p));
                return PyComposite<NumberPlaneSpec, 0>{{p, plane_origin(p)}};
            }),
            py::arg("x_min"), py::arg("x_max"), py::arg("y_min"), py::arg("y_max"), py::arg("x_step") = 0.2,
            py::arg("y_step") = 0.2, py::arg("grid_color") = py::none(), py::arg("axis_color") = py::none(),
            py::arg("thickness") = 0.004, py::arg("axis_thickness") = 0.01,
            signature_doc("__init__(self, x_min, x_max, y_min, y_max, x_step=0.2, y_step=0.2, grid_color=None, "
                          "axis_color=None, thickness=0.004, axis_thickness=0.01)",
                          "A grid over [x_min, x_max] x [y_min, y_max] in world units; grid lines grey, axes white "
                          "by default.")
                .c_str());
    plane_fields(cls, &NumberPlaneSpec::plane);
    using Self = PyComposite<NumberPlaneSpec, 0>;
    cls.def(
        "c2p", [](const Self& self, py::handle x, py::handle y) { return plane_c2p(self.value, x, y, "NumberPlane.c2p"); },
        py::arg("x"), py::arg("y"),
        signature_doc("c2p(self, x, y)", "The world point of data coordinates (x, y).").c_str());
    cls.def(
        "coords_to_point",
        [](const Self& self, py::handle x, py::handle y) {
            return plane_c2p(self.value, x, y, "NumberPlane.coords_to_point");
        },
        py::arg("x"), py::arg("y"), signature_doc("coords_to_point(self, x, y)", "Verbose alias for `c2p`.").c_str());
    cls.def(
        "p2c", [](const Self& self, py::handle point) { return plane_p2c(self.value, point, "NumberPlane.p2c"); },
        py::arg("point"),
        signature_doc("p2c(self, point)", "The data coordinates of a world point given as an (x, y) tuple or list.")
            .c_str());
    cls.def(
        "point_to_coords",
        [](const Self& self, py::handle point) { return plane_p2c(self.value, point, "NumberPlane.point_to_coords"); },
        py::arg("point"), signature_doc("point_to_coords(self, point)", "Verbose alias for `p2c`.").c_str());
    cls.def(
        "get_origin", [](const Self& self) { return point_result(self.value.origin, "NumberPlane.get_origin"); },
        signature_doc("get_origin(self)", "The snapped origin: the world point of data (0, 0).").c_str());
    cls.def(
        "plot",
        [](const Self& self, py::handle f, py::handle t_range, py::handle color, py::handle samples,
           py::handle thickness) { return plot_curve(self.value, f, t_range, color, samples, thickness); },
        py::arg("f"), py::arg("t_range"), py::arg("color") = py::none(), py::arg("samples") = 96,
        py::arg("thickness") = 0.006,
        signature_doc("plot(self, f, t_range, color=None, samples=96, thickness=0.006)",
                      "Draws the parametric curve t -> f(t) = (x, y) given in data coordinates, sampled evenly "
                      "over t_range = (t_min, t_max); returns a list of Line pieces ready for add_layer or "
                      "play(ShowCreation(...)).")
            .c_str());
    def_pieces(cls, +[](const NumberPlaneSpec& s) { return plane_grid_pieces(s.plane); }, kGridPiecesDoc);
}

void bind_complex_plane(py::module_& m) {
    auto cls = composite_class<PyComposite<ComplexPlaneSpec, 0>>(m, "ComplexPlane",
                                         "A number plane labelled \"Re\" and \"Im\".");
    cls.def(py::init([](py::handle x_min, py::handle x_max, py::handle y_min, py::handle y_max, py::handle x_step,
                        py::handle y_step, py::handle grid_color, py::handle axis_color, py::handle thickness,
                        py::handle axis_thickness, py::handle label_size, py::handle label_color) {
                ComplexPlaneSpec c{plane_arguments(x_min, x_max, y_min, y_max, x_step, y_step, grid_color,
                                                   axis_color, thickness, axis_thickness),
                                   to_f32(label_size, "label_size"), kWhite};
                c.label_color = to_color_or(label_color, "label_color", c.plane.axis_color);
                unwrap(check_complex_plane(c));
                return PyComposite<ComplexPlaneSpec, 0>{c};
            }),
            py::arg("x_min"), py::arg("x_max"), py::arg("y_min"), py::arg("y_max"), py::arg("x_step") = 0.5,
            py::arg("y_step") = 0.5, py::arg("grid_color") = py::none(), py::arg("axis_color") = py::none(),
            py::arg("thickness") = 0.004, py::arg("axis_thickness") = 0.012, py::arg("label_size") = 0.06,
            py::arg("label_color") = py::none(),
            signature_doc("__init__(self, x_min, x_max, y_min, y_max, x_step=0.5, y_step=0.5, grid_color=None, "
                          "axis_color=None, thickness=0.004, axis_thickness=0.012, label_size=0.06, "
                          "label_color=None)",
                          "A grid like NumberPlane with \"Re\" and \"Im\" labels in the axis colour by default.")
                .c_str());
    plane_fields(cls, &ComplexPlaneSpec::plane);
    readonly(cls, "label_size", &ComplexPlaneSpec::label_size);
    readonly(cls, "label_color", &ComplexPlaneSpec::label_color);
    def_pieces(cls, complex_plane_pieces, "New Line pieces of the grid and axes, then the Re and Im labels.");
}

void bind_polar_plane(py::module_& m) {
    auto cls = composite_class<PyComposite<PolarPlaneSpec, 0>>(m, "PolarPlane", "Rings and spokes around a centre.");
    cls.def(py::init([](py::handle cx, py::handle cy, py::handle max_radius, py::handle radial_step,
                        py::handle angular_divisions, py::handle grid_color, py::handle axis_color,
                        py::handle thickness, py::handle axis_thickness, py::handle ring_segments) {
                PolarPlaneSpec p{to_f32(cx, "cx"),
                                 to_f32(cy, "cy"),
                                 to_f32(max_radius, "max_radius"),
                                 to_f32(radial_step, "radial_step"),
                                 to_u32(angular_divisions, "angular_divisions"),
                                 to_color_or(grid_color, "grid_color", kPlaneGridColor),
                                 to_color_or_white(axis_color, "axis_color"),
                                 to_f32(thickness, "thickness"),
                                 to_f32(axis_thickness, "axis_thickness"),
                                 to_u32(ring_segments, "ring_segments")};
                unwrap(check_polar_plane(p));
                return PyComposite<PolarPlaneSpec, 0>{p};
            }),
            py::arg("cx"), py::arg("cy"), py::arg("max_radius"), py::arg("radial_step") = 0.25,
            py::arg("angular_divisions") = 8, py::arg("grid_color") = py::none(), py::arg("axis_color") = py::none(),
            py::arg("thickness") = 0.004, py::arg("axis_thickness") = 0.01, py::arg("ring_segments") = 32,
            signature_doc("__init__(self, cx, cy, max_radius, radial_step=0.25, angular_divisions=8, "
                          "grid_color=None, axis_color=None, thickness=0.004, axis_thickness=0.01, "
                          "ring_segments=32)",
                          "Rings every radial_step up to max_radius, drawn as ring_segments lines each, and "
                          "angular_divisions spokes.")
                .c_str());
    readonly(cls, "cx", &PolarPlaneSpec::cx);
    readonly(cls, "cy", &PolarPlaneSpec::cy);
    readonly(cls, "max_radius", &PolarPlaneSpec::max_radius);
    readonly(cls, "radial_step", &PolarPlaneSpec::radial_step);
    readonly(cls, "angular_divisions", &PolarPlaneSpec::angular_divisions);
    readonly(cls, "grid_color", &PolarPlaneSpec::grid_color);
    readonly(cls, "axis_color", &PolarPlaneSpec::axis_color);
    readonly(cls, "thickness", &PolarPlaneSpec::thickness);
    readonly(cls, "axis_thickness", &PolarPlaneSpec::axis_thickness);
    readonly(cls, "ring_segments", &PolarPlaneSpec::ring_segments);
    def_piece_count<polar_plane_piece_count>(cls);
    def_pieces(cls, polar_plane_pieces, "New Line pieces: the rings, then the spokes.");
}

void bind_number_line(py::module_& m) {
    auto cls = composite_class<PyComposite<NumberLineSpec, 0>>(m, "NumberLine",
                                       "A horizontal axis with ticks at multiples of step.");
    cls.def(py::init([](py::handle cx, py::handle cy, py::handle x_min, py::handle x_max, py::handle length,
                        py::handle step, py::handle color, py::handle thickness, py::handle tick_size,
                        py::handle include_labels, py::handle label_size, py::handle label_color) {
                NumberLineSpec n{to_f32(cx, "cx"),
                                 to_f32(cy, "cy"),
                                 to_f32(x_min, "x_min"),
                                 to_f32(x_max, "x_max"),
                                 to_f32(length, "length"),
                                 to_f32(step, "step"),
                                 to_color_or_white(color, "color"),
                                 to_f32(thickness, "thickness"),
                                 to_f32(tick_size, "tick_size"),
                                 to_bool(include_labels, "include_labels"),
                                 to_f32(label_size, "label_size"),
                                 kWhite};
                n.label_color = to_color_or(label_color, "label_color", n.color);
                unwrap(check_number_line(n));
                return PyComposite<NumberLineSpec, 0>{n};
            }),
            py::arg("cx"), py::arg("cy"), py::arg("x_min"), py::arg("x_max"), py::arg("length") = 1.6,
            py::arg("step") = 1.0, py::arg("color") = py::none(), py::arg("thickness") = 0.008,
            py::arg("tick_size") = 0.04, py::arg("include_labels") = false, py::arg("label_size") = 0.04,
            py::arg("label_color") = py::none(),
            signature_doc("__init__(self, cx, cy, x_min, x_max, length=1.6, step=1.0, color=None, thickness=0.008, "
                          "tick_size=0.04, include_labels=False, label_size=0.04, label_color=None)",
                          "The values x_min..x_max drawn over `length` world units centred on (cx, cy); white by "
                          "default, labels in the line colour.")
                .c_str());
    readonly(cls, "cx", &NumberLineSpec::cx);
    readonly(cls, "cy", &NumberLineSpec::cy);
    readonly(cls, "x_min", &NumberLineSpec::x_min);
    readonly(cls, "x_max", &NumberLineSpec::x_max);
    readonly(cls, "length", &NumberLineSpec::length);
    readonly(cls, "step", &NumberLineSpec::step);
    readonly(cls, "color", &NumberLineSpec::color);
    readonly(cls, "thickness", &NumberLineSpec::thickness);
    readonly(cls, "tick_size", &NumberLineSpec::tick_size);
    readonly(cls, "include_labels", &NumberLineSpec::include_labels);
    readonly(cls, "label_size", &NumberLineSpec::label_size);
    readonly(cls, "label_color", &NumberLineSpec::label_color);
    def_pieces(cls, number_line_pieces, "New pieces: the axis, then each tick followed by its label.");
}

}  // namespace korvel::py_bind
