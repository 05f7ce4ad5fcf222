/*
 * Binds the Color class and the basic shape classes. Constructors convert every argument first,
 * then validate the assembled value with an engine check, raising through unwrap before any Python
 * object exists. Circle, Rectangle, Line, Polygon and Dot are generated by declared_primitive, and
 * only the reprs of Circle and Rectangle are added here. Square is a module function that builds a
 * Rectangle. StrokedPath turns its point list into path commands by hand. Square and StrokedPath
 * results are passed through with_new_shape_id. Every repr formats floats with
 * shortest_float_text, and a shape's colour is printed with the same Color(...) text that Color's
 * own repr uses.
 */
#include "python/primitives.hpp"

#include <string>

#include "engine/checks.hpp"
#include "engine/float_text.hpp"
#include "engine/srgb.hpp"
#include "python/convert.hpp"
#include "python/objects.hpp"
#include "python/declared_class.hpp"
#include "python/properties.hpp"
#include "shapes/primitive_declarations.hpp"

namespace korvel::py_bind {

namespace {

std::string color_repr(const Color& c) {
    return "Color(r=" + shortest_float_text(c.r) + ", g=" + shortest_float_text(c.g) +
           ", b=" + shortest_float_text(c.b) + ", a=" + shortest_float_text(c.a) + ")";
}

}  // namespace

// For example, ("f(x)", "Help") gives "f(x)\n--\n\nHelp". The returned string is temporary, so
// callers pass its c_str() straight into def.
std::string signature_doc(std::string_view signature, std::string_view help) {
    std::string doc(signature);
    doc += "\n--\n\n";
    doc += help;
    return doc;
}

void bind_color(py::module_& m) {
    py::class_<PyColor> cls(m, "Color", py::is_final(), "An RGBA colour with straight alpha, each component in [0, 1].");
    // All four components are converted before check_color runs, so a type error on any component
    // is reported ahead of a range error.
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
    // All components are read-only; a different colour means a new Color object.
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
            // The engine conversion returns a status, and unwrap raises its error for invalid
            // components. Alpha defaults to 1.0.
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
    // Each constant is converted to a Python object once, at bind time, so every access returns
    // the same instance. Because its components are read-only, that shared instance cannot be
    // altered through them.
    cls.attr("RED") = PyColor{kRed};
    cls.attr("BLACK") = PyColor{kBlack};
    cls.attr("WHITE") = PyColor{kWhite};
}

void bind_circle(py::module_& m) {
    auto cls = declared_primitive<shapes::kCircle, prim::Circle>(m);
    cls.def("__repr__", [](const PyCircle& c) {
        return "Circle(x=" + shortest_float_text(c.value.x) + ", y=" + shortest_float_text(c.value.y) +
               ", radius=" + shortest_float_text(c.value.radius) + ", color=" + color_repr(c.value.color) + ")";
    });
}

void bind_rectangle(py::module_& m) {
    auto cls = declared_primitive<shapes::kRectangle, prim::Rectangle>(m);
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
            // The colour is converted along with the numbers before any check runs. A colour of
            // None gives white.
            const float x = to_f32(cx, "cx");
            const float y = to_f32(cy, "cy");
            const float side = to_f32(side_length, "side_length");
            const Color c = to_color_or_white(color, "color");
            // check_square sees the raw centre and side first. The finished Rectangle then goes
            // through the same check_rectangle that Rectangle values face.
            unwrap(check_square(x, y, side));
            // Width and height are both the side; for example, side_length 0.4 gives a 0.4 by 0.4
            // Rectangle.
            prim::Rectangle r{x, y, side, side, c};
            unwrap(check_rectangle(r));
            return with_new_shape_id(std::move(r));
        },
        py::arg("cx") = 0.0, py::arg("cy") = 0.0, py::arg("side_length") = 0.4, py::arg("color") = py::none(),
        signature_doc("Square(cx=0.0, cy=0.0, side_length=0.4, color=None)",
                      "A Rectangle with equal sides centred on (cx, cy); white when color is None.\n\n"
                      "cx, cy: the centre, in world units (default the origin).\n"
                      "side_length: the side, in world units (default 0.4).\n"
                      "color: the fill Color (default None: white).").c_str());
}

void bind_line(py::module_& m) { declared_primitive<shapes::kLine, prim::Line>(m); }

void bind_polygon(py::module_& m) { declared_primitive<shapes::kPolygon, prim::Polygon>(m); }

// Dot is declared over DotFields rather than over a prim type.
void bind_dot(py::module_& m) { declared_primitive<shapes::kDot, DotFields>(m); }

void bind_stroked_path(py::module_& m) {
    py::class_<PyStrokedPath> cls(m, "StrokedPath", py::is_final(), "A polyline stroked with round joins and caps.");
    cls.def(py::init([](py::handle points, py::handle color, py::handle thickness) {
                const std::vector<Point> pts = to_points(points, "points");
                const Color c = to_color(color, "color");
                const float t = to_f32(thickness, "thickness");
                // The point list is validated here, before pts[0] is read below.
                unwrap(check_stroked_points(pts, t));
                // The path starts with no commands and is filled through mutate().
                prim::StrokedPath path{{}, c, t};
                std::vector<PathCommand>& commands = path.commands.mutate();
                // One command per point: three points give move_to followed by two line_to
                // commands, and no closing command, so the path stays open.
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
    // Both properties use the unchecked setters of properties.hpp.
    color_property(cls, "The stroke colour.");
    float_property(cls, "thickness", &prim::StrokedPath::thickness, "The stroke width, in world units.");
    cls.def("__repr__", [](const PyStrokedPath& p) {
        // Reports the command count as points, which equals the point count for a path built by
        // this constructor.
        return "StrokedPath(points=" + std::to_string(p.value.commands.size()) + ", color=" +
               color_repr(p.value.color) + ", thickness=" + shortest_float_text(p.value.thickness) + ")";
    });
}

}  // namespace korvel::py_bind
