#include "python/arc_shapes.hpp"

#include "python/composite_shape.hpp"
#include "python/convert.hpp"
#include "python/shown_signature.hpp"
#include "shapes/arcs.hpp"

namespace korvel::py_bind {

namespace {

using shapes::ArcParams;

enum ArcNames { kArc, kSector };

template <class C>
void arc_attributes(py::class_<C>& cls) {
    readonly(cls, "cx", &ArcParams::cx);
    readonly(cls, "cy", &ArcParams::cy);
    readonly(cls, "radius", &ArcParams::radius);
    readonly(cls, "start_angle", &ArcParams::start_angle);
    readonly(cls, "end_angle", &ArcParams::end_angle);
    readonly(cls, "color", &ArcParams::color);
}

ArcParams to_arc(py::handle cx, py::handle cy, py::handle radius, py::handle start_angle, py::handle end_angle,
                 py::handle color) {
    return {to_f32(cx, "cx"), to_f32(cy, "cy"), to_f32(radius, "radius"), to_f32(start_angle, "start_angle"),
            to_f32(end_angle, "end_angle"), to_color(color, "color")};
}

}  // namespace

void bind_arc(py::module_& m) {
    using C = PyComposite<ArcParams, kArc>;
    auto cls = composite_class<C>(m, "Arc", "A circular arc drawn as straight line segments.");
    cls.def(py::init([](py::handle cx, py::handle cy, py::handle radius, py::handle start_angle, py::handle end_angle,
                        py::handle color, py::handle thickness, py::handle segments) {
                ArcParams p = to_arc(cx, cy, radius, start_angle, end_angle, color);
                p.thickness = to_f32(thickness, "thickness");
                p.segments = to_u32(segments, "segments");
                unwrap(shapes::check_arc(p));
                return C{p};
            }),
            py::arg("cx"), py::arg("cy"), py::arg("radius"), py::arg("start_angle"), py::arg("end_angle"),
            py::arg("color"), py::arg("thickness") = 0.01, py::arg("segments") = 32,
            signature_doc("__init__(self, cx, cy, radius, start_angle, end_angle, color, thickness=0.01, segments=32)",
                          "An arc around (cx, cy) from start_angle to end_angle (radians, counter-clockwise).")
                .c_str());
    arc_attributes(cls);
    readonly(cls, "thickness", &ArcParams::thickness);
    readonly(cls, "segments", &ArcParams::segments);
    def_piece_count<shapes::arc_piece_count>(cls);
    def_pieces(cls, &shapes::arc_pieces, "Returns `segments` Lines along the arc.");
}

void bind_sector(py::module_& m) {
    using C = PyComposite<ArcParams, kSector>;
    auto cls = composite_class<C>(m, "Sector", "A filled circular sector whose bounding box is centred on (cx, cy).");
    cls.def(py::init([](py::handle cx, py::handle cy, py::handle radius, py::handle start_angle, py::handle end_angle,
                        py::handle color, py::handle segments) {
                ArcParams p = to_arc(cx, cy, radius, start_angle, end_angle, color);
                p.segments = to_u32(segments, "segments");
                unwrap(shapes::check_sector(p));
                return C{p};
            }),
            py::arg("cx"), py::arg("cy"), py::arg("radius"), py::arg("start_angle"), py::arg("end_angle"),
            py::arg("color"), py::arg("segments") = 32,
            signature_doc("__init__(self, cx, cy, radius, start_angle, end_angle, color, segments=32)",
                          "A sector (apex and arc) whose bounding box, not its apex, is centred on (cx, cy).")
                .c_str());
    arc_attributes(cls);
    readonly(cls, "segments", &ArcParams::segments);
    def_pieces(cls, &shapes::sector_pieces, "Returns [polygon]: the apex followed by the arc.");
}

void bind_annulus(py::module_& m) {
    using shapes::AnnulusParams;
    using C = PyComposite<AnnulusParams, 0>;
    auto cls = composite_class<C>(m, "Annulus", "A filled ring, or part of one, between two radii.");
    cls.def(py::init([](py::handle cx, py::handle cy, py::handle outer_radius, py::handle inner_radius, py::handle color,
                        py::handle start_angle, py::handle end_angle, py::handle segments) {
                AnnulusParams p{to_f32(cx, "cx"),         to_f32(cy, "cy"),
                                to_f32(outer_radius, "outer_radius"), to_f32(inner_radius, "inner_radius"),
                                to_color(color, "color"), to_f32(start_angle, "start_angle"),
                                to_f32(end_angle, "end_angle"),
                                to_u32(segments, "segments")};
                unwrap(shapes::check_annulus(p));
                return C{p};
            }),
            py::arg("cx"), py::arg("cy"), py::arg("outer_radius"), py::arg("inner_radius"), py::arg("color"),
            py::arg("start_angle") = 0.0, py::arg("end_angle") = static_cast<double>(shapes::kTwoPi), py::arg("segments") = 32,
            signature_doc("__init__(self, cx, cy, outer_radius, inner_radius, color, start_angle=0.0, end_angle=..., "
                          "segments=32)",
                          "A ring around (cx, cy) from start_angle to end_angle (a full turn, 2 pi, by default).")
                .c_str());
    readonly(cls, "cx", &AnnulusParams::cx);
    readonly(cls, "cy", &AnnulusParams::cy);
    readonly(cls, "outer_radius", &AnnulusParams::outer_radius);
    readonly(cls, "inner_radius", &AnnulusParams::inner_radius);
    readonly(cls, "color", &AnnulusParams::color);
    readonly(cls, "start_angle", &AnnulusParams::start_angle);
    readonly(cls, "end_angle", &AnnulusParams::end_angle);
    readonly(cls, "segments", &AnnulusParams::segments);
    def_pieces(cls, &shapes::annulus_pieces, "Returns [polygon]: the outer arc forward, then the inner arc backward.");
    show_class_signature(cls);
}

void bind_ellipse(py::module_& m) {
    using shapes::EllipseParams;
    using C = PyComposite<EllipseParams, 0>;
    auto cls = composite_class<C>(m, "Ellipse", "A filled axis-aligned ellipse.");
    cls.def(py::init([](py::handle cx, py::handle cy, py::handle rx, py::handle ry, py::handle color, py::handle segments) {
                EllipseParams p{to_f32(cx, "cx"), to_f32(cy, "cy"), to_f32(rx, "rx"), to_f32(ry, "ry"),
                                to_color(color, "color"), to_u32(segments, "segments")};
                unwrap(shapes::check_ellipse(p));
                return C{p};
            }),
            py::arg("cx"), py::arg("cy"), py::arg("rx"), py::arg("ry"), py::arg("color"), py::arg("segments") = 64,
            signature_doc("__init__(self, cx, cy, rx, ry, color, segments=64)",
                          "An ellipse centred on (cx, cy) with radii rx and ry.")
                .c_str());
    readonly(cls, "cx", &EllipseParams::cx);
    readonly(cls, "cy", &EllipseParams::cy);
    readonly(cls, "rx", &EllipseParams::rx);
    readonly(cls, "ry", &EllipseParams::ry);
    readonly(cls, "color", &EllipseParams::color);
    readonly(cls, "segments", &EllipseParams::segments);
    def_pieces(cls, &shapes::ellipse_pieces, "Returns [polygon] with `segments` vertices.");
}

void bind_regular_polygon(py::module_& m) {
    using shapes::RegularPolygonParams;
    using C = PyComposite<RegularPolygonParams, 0>;
    auto cls = composite_class<C>(m, "RegularPolygon", "A filled regular polygon.");
    cls.def(py::init([](py::handle n, py::handle cx, py::handle cy, py::handle radius, py::handle color,
                        py::handle rotation) {
                RegularPolygonParams p{to_u32(n, "n"), to_f32(cx, "cx"), to_f32(cy, "cy"), to_f32(radius, "radius"),
                                       to_color(color, "color"), to_f32(rotation, "rotation")};
                unwrap(shapes::check_regular_polygon(p));
                return C{p};
            }),
            py::arg("n"), py::arg("cx"), py::arg("cy"), py::arg("radius"), py::arg("color"), py::arg("rotation") = 0.0,
            signature_doc("__init__(self, n, cx, cy, radius, color, rotation=0.0)",
                          "n vertices on a circle around (cx, cy), the first at angle rotation.")
                .c_str());
    readonly(cls, "n", &RegularPolygonParams::n);
    readonly(cls, "cx", &RegularPolygonParams::cx);
    readonly(cls, "cy", &RegularPolygonParams::cy);
    readonly(cls, "radius", &RegularPolygonParams::radius);
    readonly(cls, "color", &RegularPolygonParams::color);
    readonly(cls, "rotation", &RegularPolygonParams::rotation);
    def_pieces(cls, &shapes::regular_polygon_pieces, "Returns [polygon] with n vertices.");
}

void bind_star(py::module_& m) {
    using shapes::StarParams;
    using C = PyComposite<StarParams, 0>;
    auto cls = composite_class<C>(m, "Star", "A filled star.");
    cls.def(py::init([](py::handle n_points, py::handle cx, py::handle cy, py::handle outer_radius,
                        py::handle inner_radius, py::handle color, py::handle rotation) {
                StarParams p{to_u32(n_points, "n_points"), to_f32(cx, "cx"), to_f32(cy, "cy"),
                             to_f32(outer_radius, "outer_radius"), to_f32(inner_radius, "inner_radius"),
                             to_color(color, "color"), to_f32(rotation, "rotation")};
                unwrap(shapes::check_star(p));
                return C{p};
            }),
            py::arg("n_points"), py::arg("cx"), py::arg("cy"), py::arg("outer_radius"), py::arg("inner_radius"),
            py::arg("color"), py::arg("rotation") = 0.0,
            signature_doc("__init__(self, n_points, cx, cy, outer_radius, inner_radius, color, rotation=0.0)",
                          "A star of n_points points around (cx, cy), alternating outer and inner radius.")
                .c_str());
    readonly(cls, "n_points", &StarParams::n_points);
    readonly(cls, "cx", &StarParams::cx);
    readonly(cls, "cy", &StarParams::cy);
    readonly(cls, "outer_radius", &StarParams::outer_radius);
    readonly(cls, "inner_radius", &StarParams::inner_radius);
    readonly(cls, "color", &StarParams::color);
    readonly(cls, "rotation", &StarParams::rotation);
    def_pieces(cls, &shapes::star_pieces, "Returns [polygon] with 2 x n_points vertices.");
}

}  // namespace korvel::py_bind
