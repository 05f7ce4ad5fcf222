#include "python/primitives.hpp"

#include <string>

#include "engine/checks.hpp"
#include "engine/float_text.hpp"
#include "engine/srgb.hpp"
#include "python/convert.hpp"
#include "python/objects.hpp"
#include "python/properties.hpp"

namespace korvel::py_bind {

namespace {

std::string color_repr(const Color& c) {
    return "Color(r=" + shortest_float_text(c.r) + ", g=" + shortest_float_text(c.g) +
           ", b=" + shortest_float_text(c.b) + ", a=" + shortest_float_text(c.a) + ")";
}

}  // namespace

std::string signature_doc(std::string_view signature, std::string_view help) {
    std::string doc(signature);
    doc += "\n--\n\n";
    doc += help;
    return doc;
}

void bind_color(py::module_& m) {
    py::class_<PyColor> cls(m, "Color", py::is_final(), "An RGBA colour with straight alpha, each component in [0, 1].");
    cls.def(py::init([](py::handle r, py::handle g, py::handle b, py::handle a) {
                const Color c{to_f32(r, "r"), to_f32(g, "g"), to_f32(b, "b"), to_f32(a, "a")};
                unwrap(check_color(c));
                return PyColor{c};
            }),
            py::arg("r"), py::arg("g"), py::arg("b"), py::arg("a"),
            signature_doc("__init__(self, r, g, b, a)",
                          "Creates a colour from four components in [0, 1].\n\n"
                          "r, g, b: red, green and blue in linear light (not sRGB-encoded; see from_srgb).\n"
                          "a: the opacity, 0 transparent to 1 opaque.").c_str());
    cls.def_property_readonly("r", [](const PyColor& c) { return c.value.r; },
                              "The red component, linear light in [0, 1].");
    cls.def_property_readonly("g", [](const PyColor& c) { return c.value.g; },
                              "The green component, linear light in [0, 1].");
    cls.def_property_readonly("b", [](const PyColor& c) { return c.value.b; },
                              "The blue component, linear light in [0, 1].");
    cls.def_property_readonly("a", [](const PyColor& c) { return c.value.a; },
                              "The opacity (straight alpha) in [0, 1].");
    cls.def("__repr__", [](const PyColor& c) { return color_repr(c.value); });
    cls.def_static(
        "from_srgb",
        [](py::handle r, py::handle g, py::handle b, py::handle a) {
            return PyColor{unwrap(color_from_srgb({to_f32(r, "r"), to_f32(g, "g"), to_f32(b, "b"), to_f32(a, "a")}))};
        },
        py::arg("r"), py::arg("g"), py::arg("b"), py::arg("a") = 1.0,
        signature_doc("from_srgb(r, g, b, a=1.0)",
                      "A colour from sRGB-encoded components in [0, 1] (as colour pickers and web colours give "
                      "them), converted to linear light; alpha is taken as it is.")
            .c_str());
    cls.def_static(
        "from_hex", [](py::handle hex) { return PyColor{unwrap(color_from_hex(to_text(hex, "hex")))}; },
        py::arg("hex"),
        signature_doc("from_hex(hex)",
                      "A colour from a web colour \"#rgb\", \"#rgba\", \"#rrggbb\" or \"#rrggbbaa\" (sRGB), "
                      "converted to linear light.")
            .c_str());
    cls.attr("RED") = PyColor{kRed};
    cls.attr("BLACK") = PyColor{kBlack};
    cls.attr("WHITE") = PyColor{kWhite};
}

void bind_circle(py::module_& m) {
    py::class_<PyCircle> cls(m, "Circle", py::is_final(), "A filled circle.");
    cls.def(py::init([](py::handle x, py::handle y, py::handle radius, py::handle color) {
                prim::Circle c{to_f32(x, "x"), to_f32(y, "y"), to_f32(radius, "radius"), to_color(color, "color")};
                unwrap(check_circle(c));
                return with_new_shape_id(std::move(c));
            }),
            py::arg("x"), py::arg("y"), py::arg("radius"), py::arg("color"),
            signature_doc("__init__(self, x, y, radius, color)",
                          "A filled circle centred on (x, y).\n\n"
                          "x, y: the centre, in world units.\n"
                          "radius: a finite value > 0, in world units.\n"
                          "color: the fill Color.").c_str());
    float_property(cls, "x", &prim::Circle::x, "The x of the centre, in world units.");
    float_property(cls, "y", &prim::Circle::y, "The y of the centre, in world units.");
    float_property(cls, "radius", &prim::Circle::radius, "The radius, in world units.");
    color_property(cls, "The fill colour.");
    cls.def("__repr__", [](const PyCircle& c) {
        return "Circle(x=" + shortest_float_text(c.value.x) + ", y=" + shortest_float_text(c.value.y) +
               ", radius=" + shortest_float_text(c.value.radius) + ", color=" + color_repr(c.value.color) + ")";
    });
}

namespace {

PyRectangle make_rectangle(float cx, float cy, float width, float height, const Color& color) {
    prim::Rectangle r{cx, cy, width, height, color};
    unwrap(check_rectangle(r));
    return with_new_shape_id(std::move(r));
}

}  // namespace

void bind_rectangle(py::module_& m) {
    py::class_<PyRectangle> cls(m, "Rectangle", py::is_final(), "A filled axis-aligned rectangle.");
    cls.def(py::init([](py::handle cx, py::handle cy, py::handle width, py::handle height, py::handle color) {
                return make_rectangle(to_f32(cx, "cx"), to_f32(cy, "cy"), to_f32(width, "width"),
                                      to_f32(height, "height"), to_color(color, "color"));
            }),
            py::arg("cx"), py::arg("cy"), py::arg("width"), py::arg("height"), py::arg("color"),
            signature_doc("__init__(self, cx, cy, width, height, color)",
                          "A filled rectangle centred on (cx, cy).\n\n"
                          "cx, cy: the centre, in world units.\n"
                          "width, height: finite values > 0, in world units.\n"
                          "color: the fill Color.").c_str());
    float_property(cls, "cx", &prim::Rectangle::cx, "The x of the centre, in world units.");
    float_property(cls, "cy", &prim::Rectangle::cy, "The y of the centre, in world units.");
    float_property(cls, "width", &prim::Rectangle::width, "The width, in world units.");
    float_property(cls, "height", &prim::Rectangle::height, "The height, in world units.");
    color_property(cls, "The fill colour.");
    cls.def("__repr__", [](const PyRectangle& r) {
        return "Rectangle(cx=" + shortest_float_text(r.value.cx) + ", cy=" + shortest_float_text(r.value.cy) +
               ", width=" + shortest_float_text(r.value.width) + ", height=" + shortest_float_text(r.value.height) +
               ", color=" + color_repr(r.value.color) + ")";
    });
}

void bind_square(py::module_& m) {
    m.def(
        "Square",
        [](py::handle cx, py::handle cy, py::handle side_length, py::handle color) {
            const float x = to_f32(cx, "cx");
            const float y = to_f32(cy, "cy");
            const float side = to_f32(side_length, "side_length");
            const Color c = to_color_or_white(color, "color");
            unwrap(check_square(x, y, side));
            return make_rectangle(x, y, side, side, c);
        },
        py::arg("cx") = 0.0, py::arg("cy") = 0.0, py::arg("side_length") = 0.4, py::arg("color") = py::none(),
        signature_doc("Square(cx=0.0, cy=0.0, side_length=0.4, color=None)",
                      "A Rectangle with equal sides centred on (cx, cy); white when color is None.\n\n"
                      "cx, cy: the centre, in world units (default the origin).\n"
                      "side_length: the side, in world units (default 0.4).\n"
                      "color: the fill Color (default None: white).").c_str());
}

void bind_line(py::module_& m) {
    py::class_<PyLine> cls(m, "Line", py::is_final(), "A straight line with round caps.");
    cls.def(py::init([](py::handle x1, py::handle y1, py::handle x2, py::handle y2, py::handle thickness,
                        py::handle color) {
                prim::Line l{to_f32(x1, "x1"), to_f32(y1, "y1"), to_f32(x2, "x2"), to_f32(y2, "y2"),
                             to_f32(thickness, "thickness"), to_color(color, "color")};
                unwrap(check_line(l));
                return with_new_shape_id(std::move(l));
            }),
            py::arg("x1"), py::arg("y1"), py::arg("x2"), py::arg("y2"), py::arg("thickness"), py::arg("color"),
            signature_doc("__init__(self, x1, y1, x2, y2, thickness, color)",
                          "A line from (x1, y1) to (x2, y2).\n\n"
                          "x1, y1, x2, y2: the end points, in world units.\n"
                          "thickness: the stroke width, a finite value > 0 in world units.\n"
                          "color: the stroke Color.").c_str());
    float_property(cls, "x1", &prim::Line::x1, "The x of the start, in world units.");
    float_property(cls, "y1", &prim::Line::y1, "The y of the start, in world units.");
    float_property(cls, "x2", &prim::Line::x2, "The x of the end, in world units.");
    float_property(cls, "y2", &prim::Line::y2, "The y of the end, in world units.");
    float_property(cls, "thickness", &prim::Line::thickness, "The stroke width, in world units.");
    color_property(cls, "The stroke colour.");
}

void bind_polygon(py::module_& m) {
    py::class_<PyPolygon> cls(m, "Polygon", py::is_final(), "A filled polygon (even-odd rule).");
    cls.def(py::init([](py::handle points, py::handle color) {
                prim::Polygon p{to_points(points, "points"), to_color(color, "color")};
                unwrap(check_polygon(p.points));
                return with_new_shape_id(std::move(p));
            }),
            py::arg("points"), py::arg("color"),
            signature_doc("__init__(self, points, color)",
                          "A polygon through the (x, y) vertices.\n\n"
                          "points: at least three (x, y) pairs, in world units; the outline closes by itself.\n"
                          "color: the fill Color.").c_str());
    cls.def_property(
        "points",
        [](const PyPolygon& self) {
            py::list out(self.value.points.size());
            for (std::size_t i = 0; i < self.value.points.size(); ++i) {
                out[i] = py::make_tuple(self.value.points[i].x, self.value.points[i].y);
            }
            return out;
        },
        [](PyPolygon& self, py::handle v) { self.value.points = to_points(v, "points"); },
        "The vertices as a list of (x, y) tuples, in world units.");
    color_property(cls, "The fill colour.");
}

void bind_dot(py::module_& m) {
    py::class_<PyDot> cls(m, "Dot", py::is_final(), "A small filled circle.");
    cls.def(py::init([](py::handle cx, py::handle cy, py::handle color, py::handle radius) {
                const float x = to_f32(cx, "cx");
                const float y = to_f32(cy, "cy");
                const Color c = to_color_or_white(color, "color");
                const float r = to_f32(radius, "radius");
                unwrap(check_dot(x, y, r));
                return with_new_shape_id(DotFields{x, y, r, c});
            }),
            py::arg("cx"), py::arg("cy"), py::arg("color") = py::none(), py::arg("radius") = 0.04,
            signature_doc("__init__(self, cx, cy, color=None, radius=0.04)",
                          "A dot centred on (cx, cy); white when color is None.\n\n"
                          "cx, cy: the centre, in world units.\n"
                          "color: the fill Color (default None: white).\n"
                          "radius: in world units (default 0.04).").c_str());
    float_property(cls, "cx", &DotFields::cx, "The x of the centre, in world units.");
    float_property(cls, "cy", &DotFields::cy, "The y of the centre, in world units.");
    float_property(cls, "radius", &DotFields::radius, "The radius, in world units.");
    color_property(cls, "The fill colour.");
}

void bind_stroked_path(py::module_& m) {
    py::class_<PyStrokedPath> cls(m, "StrokedPath", py::is_final(), "A polyline stroked with round joins and caps.");
    cls.def(py::init([](py::handle points, py::handle color, py::handle thickness) {
                const std::vector<Point> pts = to_points(points, "points");
                const Color c = to_color(color, "color");
                const float t = to_f32(thickness, "thickness");
                unwrap(check_stroked_points(pts, t));
                prim::StrokedPath path{{}, c, t};
                std::vector<PathCommand>& commands = path.commands.mutate();
                commands.reserve(pts.size());
                commands.push_back(PathCommand::move_to(pts[0].x, pts[0].y));
                for (std::size_t i = 1; i < pts.size(); ++i) commands.push_back(PathCommand::line_to(pts[i].x, pts[i].y));
                return with_new_shape_id(std::move(path));
            }),
            py::arg("points"), py::arg("color"), py::arg("thickness"),
            signature_doc("__init__(self, points, color, thickness)",
                          "A path through the (x, y) points, stroked with the given thickness.\n\n"
                          "points: at least two (x, y) pairs, in world units; the path stays open.\n"
                          "color: the stroke Color.\n"
                          "thickness: the stroke width, a finite value > 0 in world units.").c_str());
    color_property(cls, "The stroke colour.");
    float_property(cls, "thickness", &prim::StrokedPath::thickness, "The stroke width, in world units.");
    cls.def("__repr__", [](const PyStrokedPath& p) {
        return "StrokedPath(points=" + std::to_string(p.value.commands.size()) + ", color=" +
               color_repr(p.value.color) + ", thickness=" + shortest_float_text(p.value.thickness) + ")";
    });
}

}  // namespace korvel::py_bind
