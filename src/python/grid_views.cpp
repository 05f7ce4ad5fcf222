/*
 * Binds Grid and CoordinateScene as declared composite classes and adds their helper methods.
 * Every helper first converts its Python arguments, then checks them against the object's current
 * fields, and raises on the first failure before computing anything. Results come back either as
 * (x, y) tuples or as new piece objects. CoordinateScene's mappings also require finite inputs and
 * outputs, naming errors from a context string such as "CoordinateScene.c2p".
 */
#include "python/grid_views.hpp"

#include <string>

#include "engine/checks.hpp"
#include "python/composite_shape.hpp"
#include "python/declared_class.hpp"
#include "python/objects.hpp"
#include "python/point_argument.hpp"
#include "shapes/grid_cells.hpp"
#include "shapes/grid_view.hpp"
#include "shapes/number_pieces.hpp"

namespace korvel::py_bind {

namespace {

using PyGrid = PyComposite<GridParams, 0>;
using PyCoordinateScene = PyComposite<ViewParams, 0>;

// Both indices are converted before either is range-checked, so a non-integer col is reported
// before an out-of-range row.
std::pair<std::uint32_t, std::uint32_t> cell_index(const GridParams& g, py::handle row, py::handle col) {
    const std::uint32_t r = to_u32(row, "row"), c = to_u32(col, "col");
    unwrap(check_cell_index(g, r, c));
    return {r, c};
}

// The context and the input name are joined for the error: context "CoordinateScene.c2p" with
// x_name "x" gives "CoordinateScene.c2p.x".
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
py::tuple pixel_mapping(const ViewParams& v, py::handle a, py::handle b, py::handle pixel_width,
                        py::handle pixel_height, const std::string& context, const char* a_name, const char* b_name,
                        Map map) {
    // Checks run in this order: the view itself, then the two inputs, then the pixel size. Only
    // then is map applied, and its result must be finite as well.
    unwrap(check_view(v));
    const Point in = finite_input(a, b, context, a_name, b_name);
    const std::uint32_t w = to_u32(pixel_width, "pixel_width"), h = to_u32(pixel_height, "pixel_height");
    unwrap(check_pixel_size(w, h));
    return finite_output(map(v, in.x, in.y, w, h), context);
}

}  // namespace

void bind_grid(py::module_& m) {
    // A static constexpr reference, so decl can be passed as the reference template argument of
    // declared_class and def_declared_pieces.
    static constexpr auto& decl = kGrid;
    auto cls = declared_class<decl, PyGrid>(m);
    cls.def(
        "cell_center",
        [](const PyGrid& self, py::handle row, py::handle col) {
            const auto [r, c] = cell_index(self.value, row, col);
            const Point p = cell_center(self.value, r, c);
            return py::make_tuple(p.x, p.y);
        },
        py::arg("row"), py::arg("col"), signature_doc("cell_center(self, row, col)", decl.member_doc("cell_center")).c_str());
    cls.def(
        "cell_rect",
        [](const PyGrid& self, py::handle row, py::handle col, py::handle color, py::handle padding) {
            // A None color falls back to the grid's own colour. Padding is converted before the
            // cell index, so a bad padding is reported before a bad row.
            const Color fill = to_color_or(color, "color", self.value.color);
            const float pad = to_f32(padding, "padding");
            const auto [r, c] = cell_index(self.value, row, col);
            return piece_object(cell_rect(self.value, r, c, fill, pad));
        },
        py::arg("row"), py::arg("col"), py::arg("color") = py::none(), py::arg("padding") = 0.0,
        signature_doc("cell_rect(self, row, col, color=None, padding=0.0)", decl.member_doc("cell_rect"))
            .c_str());
    cls.def(
        "cell_text",
        [](const PyGrid& self, py::handle row, py::handle col, py::handle content, py::handle size,
           py::handle color) {
            // As in cell_rect, content, size and color are all converted before the cell index is
            // checked.
            std::string text = to_text(content, "content");
            const float text_size = to_f32(size, "size");
            const Color fill = to_color_or(color, "color", self.value.color);
            const auto [r, c] = cell_index(self.value, row, col);
            const Point p = cell_center(self.value, r, c);
            // The text is centred on the same point that cell_center returns for this cell.
            return piece_object(centred_text(p.x, p.y, text_size, fill, std::move(text)));
        },
        py::arg("row"), py::arg("col"), py::arg("content"), py::arg("size") = 0.08, py::arg("color") = py::none(),
        signature_doc("cell_text(self, row, col, content, size=0.08, color=None)", decl.member_doc("cell_text"))
            .c_str());
    def_piece_count<grid_piece_count>(cls);
    def_declared_pieces<decl>(cls, &grid_pieces);
}

void bind_coordinate_scene(py::module_& m) {
    static constexpr auto& decl = kCoordinateScene;
    auto cls = declared_class<decl, PyCoordinateScene>(m);
    cls.def(
        "set_view",
        [](PyCoordinateScene& self, py::handle center_x, py::handle center_y, py::handle zoom) {
            // The method works on a copy, so if any conversion or the view check fails, the
            // object's stored view stays as it was.
            ViewParams v = self.value;
            v.center_x = to_f32(center_x, "center_x");
            v.center_y = to_f32(center_y, "center_y");
            v.zoom = to_f32(zoom, "zoom");
            unwrap(check_view(v));
            self.value = v;
        },
        py::arg("center_x"), py::arg("center_y"), py::arg("zoom"),
        signature_doc("set_view(self, center_x, center_y, zoom)", decl.member_doc("set_view"))
            .c_str());
    cls.def(
        "c2p",
        [](const PyCoordinateScene& self, py::handle x, py::handle y) {
            // The stored view is checked on every call, before any input is read.
            unwrap(check_view(self.value));
            const Point in = finite_input(x, y, "CoordinateScene.c2p", "x", "y");
            return finite_output(view_to_world(self.value, in.x, in.y), "CoordinateScene.c2p");
        },
        py::arg("x"), py::arg("y"), signature_doc("c2p(self, x, y)", decl.member_doc("c2p")).c_str());
    cls.def(
        "pixel_to_point",
        [](const PyCoordinateScene& self, py::handle px, py::handle py_, py::handle pixel_width,
           py::handle pixel_height) {
            // The parameter is named py_ so it does not shadow the py namespace alias; py::arg
            // still shows it to Python as "py".
            return pixel_mapping(self.value, px, py_, pixel_width, pixel_height, "CoordinateScene.pixel_to_point", "px",
                                 "py", pixel_to_view);
        },
        py::arg("px"), py::arg("py"), py::arg("pixel_width"), py::arg("pixel_height"),
        signature_doc("pixel_to_point(self, px, py, pixel_width, pixel_height)", decl.member_doc("pixel_to_point"))
            .c_str());
    cls.def(
        "point_to_pixel",
        [](const PyCoordinateScene& self, py::handle x, py::handle y, py::handle pixel_width,
           py::handle pixel_height) {
            // Follows the same route as pixel_to_point with the opposite mapping, view_to_pixel,
            // and its own context string for errors.
            return pixel_mapping(self.value, x, y, pixel_width, pixel_height, "CoordinateScene.point_to_pixel", "x",
                                 "y", view_to_pixel);
        },
        py::arg("x"), py::arg("y"), py::arg("pixel_width"), py::arg("pixel_height"),
        signature_doc("point_to_pixel(self, x, y, pixel_width, pixel_height)", decl.member_doc("point_to_pixel"))
            .c_str());
    // Unlike Grid, no piece count is bound here.
    def_declared_pieces<decl>(cls, &view_pieces);
}

}  // namespace korvel::py_bind
