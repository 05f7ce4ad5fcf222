#include "python/grid_views.hpp"

#include <string>

#include "engine/checks.hpp"
#include "python/composite_shape.hpp"
#include "python/objects.hpp"
#include "python/point_argument.hpp"
#include "python/properties.hpp"
#include "shapes/grid_cells.hpp"
#include "shapes/grid_view.hpp"
#include "shapes/number_pieces.hpp"

namespace korvel::py_bind {

namespace {

using PyGrid = PyComposite<GridSpec, 0>;
using PyCoordinateScene = PyComposite<ViewSpec, 0>;

std::pair<std::uint32_t, std::uint32_t> cell_index(const GridSpec& g, py::handle row, py::handle col) {
    const std::uint32_t r = to_u32(row, "row"), c = to_u32(col, "col");
    unwrap(check_cell_index(g, r, c));
    return {r, c};
}

Point finite_input(py::handle x, py::handle y, const std::string& context, const char* x_name, const char* y_name) {
    const float fx = to_f32(x, x_name), fy = to_f32(y, y_name);
    unwrap(check_finite(fx, context + "." + x_name));
    unwrap(check_finite(fy, context + "." + y_name));
    return {fx, fy};
}

// The output check of the view's mappings: "{context}.output.x" and ".output.y" finite.
py::tuple finite_output(Point p, const std::string& context) {
    unwrap(check_finite(p.x, context + ".output.x"));
    unwrap(check_finite(p.y, context + ".output.y"));
    return py::make_tuple(p.x, p.y);
}

// A pixel mapping: the view, the two inputs, the image size, then the mapped point.
template <class Map>
py::tuple pixel_mapping(const ViewSpec& v, py::handle a, py::handle b, py::handle pixel_width,
                        py::handle pixel_height, const std::string& context, const char* a_name, const char* b_name,
                        Map map) {
    unwrap(check_view(v));
    const Point in = finite_input(a, b, context, a_name, b_name);
    const std::uint32_t w = to_u32(pixel_width, "pixel_width"), h = to_u32(pixel_height, "pixel_height");
    unwrap(check_pixel_size(w, h));
    return finite_output(map(v, in.x, in.y, w, h), context);
}

}  // namespace

void bind_grid(py::module_& m) {
    auto cls = composite_class<PyComposite<GridSpec, 0>>(m, "Grid",
                                 "A table of rows x cols cells centred on the world origin, row 0 at the top.");
    cls.def(py::init([](py::handle rows, py::handle cols, py::handle width, py::handle height, py::handle color,
                        py::handle thickness) {
                GridSpec g{to_u32(rows, "rows"),     to_u32(cols, "cols"),
                           to_f32(width, "width"),   to_f32(height, "height"),
                           to_color_or_white(color, "color"), to_f32(thickness, "thickness")};
                unwrap(check_grid(g));
                return PyGrid{g};
            }),
            py::arg("rows"), py::arg("cols"), py::arg("width") = 1.6, py::arg("height") = 0.9,
            py::arg("color") = py::none(), py::arg("thickness") = 0.005,
            signature_doc("__init__(self, rows, cols, width=1.6, height=0.9, color=None, thickness=0.005)",
                          "Grid lines of rows x cols equal cells over width x height, white by default.")
                .c_str());
    readonly(cls, "rows", &GridSpec::rows);
    readonly(cls, "cols", &GridSpec::cols);
    readonly(cls, "width", &GridSpec::width);
    readonly(cls, "height", &GridSpec::height);
    readonly(cls, "color", &GridSpec::color);
    readonly(cls, "thickness", &GridSpec::thickness);
    cls.def(
        "cell_center",
        [](const PyGrid& self, py::handle row, py::handle col) {
            const auto [r, c] = cell_index(self.value, row, col);
            const Point p = cell_center(self.value, r, c);
            return py::make_tuple(p.x, p.y);
        },
        py::arg("row"), py::arg("col"), signature_doc("cell_center(self, row, col)", "The cell's centre (x, y).").c_str());
    cls.def(
        "cell_rect",
        [](const PyGrid& self, py::handle row, py::handle col, py::handle color, py::handle padding) {
            const Color fill = to_color_or(color, "color", self.value.color);
            const float pad = to_f32(padding, "padding");
            const auto [r, c] = cell_index(self.value, row, col);
            return piece_object(cell_rect(self.value, r, c, fill, pad));
        },
        py::arg("row"), py::arg("col"), py::arg("color") = py::none(), py::arg("padding") = 0.0,
        signature_doc("cell_rect(self, row, col, color=None, padding=0.0)",
                      "A new Rectangle filling the cell less `padding` (a fraction of the cell, at most 0.49) on "
                      "each side; the grid colour by default.")
            .c_str());
    cls.def(
        "cell_text",
        [](const PyGrid& self, py::handle row, py::handle col, py::handle content, py::handle size,
           py::handle color) {
            std::string text = to_text(content, "content");
            const float text_size = to_f32(size, "size");
            const Color fill = to_color_or(color, "color", self.value.color);
            const auto [r, c] = cell_index(self.value, row, col);
            const Point p = cell_center(self.value, r, c);
            return piece_object(centred_text(p.x, p.y, text_size, fill, std::move(text)));
        },
        py::arg("row"), py::arg("col"), py::arg("content"), py::arg("size") = 0.08, py::arg("color") = py::none(),
        signature_doc("cell_text(self, row, col, content, size=0.08, color=None)",
                      "A new Text centred in the cell; the grid colour by default.")
            .c_str());
    def_piece_count<grid_piece_count>(cls);
    def_pieces(cls, grid_pieces, "New Line pieces: the horizontal lines top to bottom, then the vertical ones.");
}

void bind_coordinate_scene(py::module_& m) {
    auto cls = composite_class<PyComposite<ViewSpec, 0>>(m, "CoordinateScene",
                                 "A pannable, zoomable view of data coordinates with grid, axes and labels.");
    cls.def(py::init([](py::handle center_x, py::handle center_y, py::handle zoom, py::handle cx, py::handle cy,
                        py::handle width, py::handle height, py::handle x_step, py::handle y_step,
                        py::handle grid_color, py::handle axis_color, py::handle label_color, py::handle thickness,
                        py::handle axis_thickness, py::handle label_size, py::handle show_labels) {
                ViewSpec v{to_f32(center_x, "center_x"),
                           to_f32(center_y, "center_y"),
                           to_f32(zoom, "zoom"),
                           to_f32(cx, "cx"),
                           to_f32(cy, "cy"),
                           to_f32(width, "width"),
                           to_f32(height, "height"),
                           to_f32(x_step, "x_step"),
                           to_f32(y_step, "y_step"),
                           to_color_or(grid_color, "grid_color", kViewGridColor),
                           to_color_or_white(axis_color, "axis_color"),
                           to_color_or_white(label_color, "label_color"),
                           to_f32(thickness, "thickness"),
                           to_f32(axis_thickness, "axis_thickness"),
                           to_f32(label_size, "label_size"),
                           to_bool(show_labels, "show_labels")};
                unwrap(check_view_construction(v));
                return PyCoordinateScene{v};
            }),
            py::arg("center_x") = 0.0, py::arg("center_y") = 0.0, py::arg("zoom") = 1.0, py::arg("cx") = 0.0,
            py::arg("cy") = 0.0, py::arg("width") = 1.8, py::arg("height") = 1.2, py::arg("x_step") = 1.0,
            py::arg("y_step") = 1.0, py::arg("grid_color") = py::none(), py::arg("axis_color") = py::none(),
            py::arg("label_color") = py::none(), py::arg("thickness") = 0.003, py::arg("axis_thickness") = 0.008,
            py::arg("label_size") = 0.045, py::arg("show_labels") = true,
            signature_doc("__init__(self, center_x=0.0, center_y=0.0, zoom=1.0, cx=0.0, cy=0.0, width=1.8, "
                          "height=1.2, x_step=1.0, y_step=1.0, grid_color=None, axis_color=None, label_color=None, "
                          "thickness=0.003, axis_thickness=0.008, label_size=0.045, show_labels=True)",
                          "Data point (x, y) is drawn at ((x - center_x) * zoom + cx, (y - center_y) * zoom + cy) "
                          "inside a width x height box centred on (cx, cy).")
                .c_str());
    float_property(cls, "center_x", &ViewSpec::center_x);
    float_property(cls, "center_y", &ViewSpec::center_y);
    float_property(cls, "zoom", &ViewSpec::zoom);
    float_property(cls, "cx", &ViewSpec::cx);
    float_property(cls, "cy", &ViewSpec::cy);
    float_property(cls, "width", &ViewSpec::width);
    float_property(cls, "height", &ViewSpec::height);
    float_property(cls, "x_step", &ViewSpec::x_step);
    float_property(cls, "y_step", &ViewSpec::y_step);
    color_property(cls, "grid_color", &ViewSpec::grid_color);
    color_property(cls, "axis_color", &ViewSpec::axis_color);
    color_property(cls, "label_color", &ViewSpec::label_color);
    float_property(cls, "thickness", &ViewSpec::thickness);
    float_property(cls, "axis_thickness", &ViewSpec::axis_thickness);
    float_property(cls, "label_size", &ViewSpec::label_size);
    bool_property(cls, "show_labels", &ViewSpec::show_labels);
    cls.def(
        "set_view",
        [](PyCoordinateScene& self, py::handle center_x, py::handle center_y, py::handle zoom) {
            ViewSpec v = self.value;
            v.center_x = to_f32(center_x, "center_x");
            v.center_y = to_f32(center_y, "center_y");
            v.zoom = to_f32(zoom, "zoom");
            unwrap(check_view(v));
            self.value = v;
        },
        py::arg("center_x"), py::arg("center_y"), py::arg("zoom"),
        signature_doc("set_view(self, center_x, center_y, zoom)", "Pans and zooms the view after checking it.")
            .c_str());
    cls.def(
        "c2p",
        [](const PyCoordinateScene& self, py::handle x, py::handle y) {
            unwrap(check_view(self.value));
            const Point in = finite_input(x, y, "CoordinateScene.c2p", "x", "y");
            return finite_output(view_to_world(self.value, in.x, in.y), "CoordinateScene.c2p");
        },
        py::arg("x"), py::arg("y"), signature_doc("c2p(self, x, y)", "The world point of data point (x, y).").c_str());
    cls.def(
        "pixel_to_point",
        [](const PyCoordinateScene& self, py::handle px, py::handle py_, py::handle pixel_width,
           py::handle pixel_height) {
            return pixel_mapping(self.value, px, py_, pixel_width, pixel_height, "CoordinateScene.pixel_to_point", "px",
                                 "py", pixel_to_view);
        },
        py::arg("px"), py::arg("py"), py::arg("pixel_width"), py::arg("pixel_height"),
        signature_doc("pixel_to_point(self, px, py, pixel_width, pixel_height)",
                      "The data point under pixel (px, py) of an image of the view's box, rows growing downwards.")
            .c_str());
    cls.def(
        "point_to_pixel",
        [](const PyCoordinateScene& self, py::handle x, py::handle y, py::handle pixel_width,
           py::handle pixel_height) {
            return pixel_mapping(self.value, x, y, pixel_width, pixel_height, "CoordinateScene.point_to_pixel", "x",
                                 "y", view_to_pixel);
        },
        py::arg("x"), py::arg("y"), py::arg("pixel_width"), py::arg("pixel_height"),
        signature_doc("point_to_pixel(self, x, y, pixel_width, pixel_height)",
                      "The pixel (px, py) of data point (x, y) in an image of the view's box.")
            .c_str());
    def_pieces(cls, view_pieces,
                  "New pieces: vertical lines (each followed by its label), then horizontal lines; the lines "
                  "through zero are the axes.");
}

}  // namespace korvel::py_bind
