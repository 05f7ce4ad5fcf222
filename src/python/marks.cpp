#include "python/marks.hpp"

#include "engine/messages.hpp"
#include "python/composite_shape.hpp"
#include "python/convert.hpp"
#include "python/measure.hpp"
#include "shapes/layout.hpp"
#include "shapes/marks.hpp"

namespace korvel::py_bind {

namespace {

using shapes::MarkParams;

enum MarkNames { kCheckmark, kCross, kRightAngle, kUnderline, kSurroundingRectangle, kBackgroundRectangle };

template <int Name>
void bind_fixed_mark(py::module_& m, const char* name, const char* doc, const char* signature, double default_thickness,
                     bool with_origin,
                     Status (*check)(const MarkParams&), shapes::Pieces (*build)(const MarkParams&), const char* pieces_doc) {
    using C = PyComposite<MarkParams, Name>;
    auto cls = composite_class<C>(m, name, doc);
    auto make = [check](py::handle cx, py::handle cy, py::handle size, py::handle color, py::handle thickness) {
        return MarkParams{to_f32(cx, "cx"), to_f32(cy, "cy"), to_f32(size, "size"), to_color(color, "color"),
                          to_f32(thickness, "thickness")};
    };
    if (with_origin) {
        cls.def(py::init([make, check](py::handle cx, py::handle cy, py::handle size, py::handle color,
                                       py::handle thickness, py::handle origin) {
                    MarkParams p = make(cx, cy, size, color, thickness);
                    p.origin = to_text(origin, "origin");
                    unwrap(check(p));
                    return C{p};
                }),
                py::arg("cx"), py::arg("cy"), py::arg("size"), py::arg("color"), py::arg("thickness") = default_thickness,
                py::arg("origin") = "center", signature_doc(signature, doc).c_str());
        readonly(cls, "origin", &MarkParams::origin);
    } else {
        cls.def(py::init([make, check](py::handle cx, py::handle cy, py::handle size, py::handle color,
                                       py::handle thickness) {
                    MarkParams p = make(cx, cy, size, color, thickness);
                    unwrap(check(p));
                    return C{p};
                }),
                py::arg("cx"), py::arg("cy"), py::arg("size"), py::arg("color"), py::arg("thickness") = default_thickness,
                signature_doc(signature, doc).c_str());
    }
    readonly(cls, "cx", &MarkParams::cx);
    readonly(cls, "cy", &MarkParams::cy);
    readonly(cls, "size", &MarkParams::size);
    readonly(cls, "color", &MarkParams::color);
    readonly(cls, "thickness", &MarkParams::thickness);
    def_pieces(cls, build, pieces_doc);
}

// The marks drawn around a target, measured again on every pieces() call.
struct TargetMark {
    py::object target;
    float buff;
    Color color;
    float thickness, stretch_factor;
};

template <int Name>
using PyTargetMark = PyComposite<TargetMark, Name>;

Bounds measured_target(const TargetMark& mark, const char* cls) {
    const std::optional<Bounds> box = target_box(mark.target);
    if (!box) raise(Error{ErrorKind::Value, no_measurable_pieces(std::string(cls) + " target")});
    return *box;
}

}  // namespace

void bind_checkmark(py::module_& m) {
    bind_fixed_mark<kCheckmark>(m, "Checkmark", "A check mark of two lines.",
                                "__init__(self, cx, cy, size, color, thickness=0.025)", 0.025, false, &shapes::check_checkmark,
                                &shapes::checkmark_pieces, "Returns [short_stroke, long_stroke]: two Lines.");
}

void bind_cross(py::module_& m) {
    bind_fixed_mark<kCross>(m, "Cross", "A cross: the diagonals of a square.",
                            "__init__(self, cx, cy, size, color, thickness=0.02)", 0.02, false, &shapes::check_cross,
                            &shapes::cross_pieces, "Returns the two diagonals as Lines.");
}

void bind_right_angle(py::module_& m) {
    bind_fixed_mark<kRightAngle>(m, "RightAngle", "A right-angle mark: the top and right sides of a square.",
                                 "__init__(self, cx, cy, size, color, thickness=0.015, origin='center')", 0.015, true,
                                 &shapes::check_right_angle, &shapes::right_angle_pieces,
                                 "Returns [top, right]: two Lines.");
}

void bind_underline(py::module_& m) {
    using C = PyTargetMark<kUnderline>;
    auto cls = composite_class<C>(m, "Underline", "A line under a target, measured when its pieces are built.");
    cls.def(py::init([](py::object target, py::handle buff, py::handle color, py::handle thickness,
                        py::handle stretch_factor) {
                TargetMark p{std::move(target), to_f32(buff, "buff"), to_color_or_white(color, "color"),
                             to_f32(thickness, "thickness"), to_f32(stretch_factor, "stretch_factor")};
                unwrap(shapes::check_underline(p.buff, p.thickness, p.stretch_factor));
                return C{std::move(p)};
            }),
            py::arg("target"), py::arg("buff") = 0.03, py::arg("color") = py::none(), py::arg("thickness") = 0.006,
            py::arg("stretch_factor") = 1.1,
            signature_doc("__init__(self, target, buff=0.03, color=None, thickness=0.006, stretch_factor=1.1)",
                          "A line buff below the target's box, stretch_factor times its width.")
                .c_str());
    cls.def(
        "pieces",
        [](const C& self) {
            const TargetMark& p = self.value;
            const Bounds box = measured_target(p, "Underline");
            return piece_list({shapes::underline_geometry(box, p.buff, p.stretch_factor, p.thickness, p.color)});
        },
        signature_doc("pieces(self)", "Returns [line] under the target as it is now.").c_str());
}

void bind_surrounding_rectangle(py::module_& m) {
    using C = PyTargetMark<kSurroundingRectangle>;
    auto cls = composite_class<C>(m, "SurroundingRectangle", "An outline around a target, measured when its pieces are built.");
    cls.def(py::init([](py::object target, py::handle buff, py::handle color, py::handle thickness) {
                TargetMark p{std::move(target), to_f32(buff, "buff"), to_color_or_white(color, "color"),
                             to_f32(thickness, "thickness"), 1.0f};
                unwrap(shapes::check_surrounding_rectangle(p.buff, p.thickness));
                return C{std::move(p)};
            }),
            py::arg("target"), py::arg("buff") = 0.05, py::arg("color") = py::none(), py::arg("thickness") = 0.006,
            signature_doc("__init__(self, target, buff=0.05, color=None, thickness=0.006)",
                          "Four lines around the target's box padded by buff.")
                .c_str());
    cls.def(
        "pieces",
        [](const C& self) {
            const TargetMark& p = self.value;
            const auto sides = shapes::outline_geometry(measured_target(p, "SurroundingRectangle"), p.buff, p.thickness, p.color);
            return piece_list(shapes::Pieces(sides.begin(), sides.end()));
        },
        signature_doc("pieces(self)", "Returns [bottom, right, top, left]: four Lines around the target as it is now.")
            .c_str());
}

void bind_background_rectangle(py::module_& m) {
    using C = PyTargetMark<kBackgroundRectangle>;
    auto cls = composite_class<C>(m, "BackgroundRectangle",
                                  "A translucent filled box behind a target, measured when its pieces are built.");
    cls.def(py::init([](py::object target, py::handle buff, py::handle color, py::handle fill_opacity) {
                const float b = to_f32(buff, "buff");
                const std::optional<Color> c =
                    color.is_none() ? std::nullopt : std::optional<Color>(to_color(color, "color"));
                const float opacity = to_f32(fill_opacity, "fill_opacity");
                unwrap(shapes::check_background_rectangle(b, opacity));
                return C{TargetMark{std::move(target), b, shapes::background_color(c, opacity), 0.0f, 1.0f}};
            }),
            py::arg("target"), py::arg("buff") = 0.0, py::arg("color") = py::none(), py::arg("fill_opacity") = 0.75,
            signature_doc("__init__(self, target, buff=0.0, color=None, fill_opacity=0.75)",
                          "A rectangle over the target's box padded by buff, its colour's alpha scaled by fill_opacity "
                          "(black when color is None).")
                .c_str());
    cls.def(
        "pieces",
        [](const C& self) {
            const TargetMark& p = self.value;
            return piece_list({shapes::background_geometry(measured_target(p, "BackgroundRectangle"), p.buff, p.color)});
        },
        signature_doc("pieces(self)", "Returns [rectangle] over the target as it is now.").c_str());
}

void bind_tick_marks(py::module_& m) {
    using shapes::TickMarksParams;
    using C = PyComposite<TickMarksParams, 0>;
    auto cls = composite_class<C>(m, "TickMarks", "Evenly spaced ticks across a segment (the segment is not drawn).");
    cls.def(py::init([](py::handle x1, py::handle y1, py::handle x2, py::handle y2, py::handle count,
                        py::handle tick_size, py::handle color, py::handle thickness) {
                TickMarksParams p{to_f32(x1, "x1"), to_f32(y1, "y1"), to_f32(x2, "x2"), to_f32(y2, "y2"),
                                  to_u32(count, "count"), to_f32(tick_size, "tick_size"),
                                  to_color_or_white(color, "color"), to_f32(thickness, "thickness")};
                unwrap(shapes::check_tick_marks(p));
                return C{p};
            }),
            py::arg("x1"), py::arg("y1"), py::arg("x2"), py::arg("y2"), py::arg("count"), py::arg("tick_size") = 0.04,
            py::arg("color") = py::none(), py::arg("thickness") = 0.008,
            signature_doc("__init__(self, x1, y1, x2, y2, count, tick_size=0.04, color=None, thickness=0.008)",
                          "count ticks from (x1, y1) to (x2, y2), each tick_size long across the segment.")
                .c_str());
    readonly(cls, "x1", &TickMarksParams::x1);
    readonly(cls, "y1", &TickMarksParams::y1);
    readonly(cls, "x2", &TickMarksParams::x2);
    readonly(cls, "y2", &TickMarksParams::y2);
    readonly(cls, "count", &TickMarksParams::count);
    readonly(cls, "tick_size", &TickMarksParams::tick_size);
    readonly(cls, "color", &TickMarksParams::color);
    readonly(cls, "thickness", &TickMarksParams::thickness);
    def_piece_count<shapes::tick_marks_piece_count>(cls);
    def_pieces(cls, &shapes::tick_marks_pieces, "Returns one Line per tick, from start to end.");
}

void bind_angle_marker(py::module_& m) {
    using shapes::AngleMarkerParams;
    using C = PyComposite<AngleMarkerParams, 0>;
    auto cls = composite_class<C>(m, "AngleMarker", "An arc marking an angle, with an optional label on its bisector.");
    cls.def(py::init([](py::handle cx, py::handle cy, py::handle radius, py::handle start_angle, py::handle end_angle,
                        py::handle color, py::handle thickness, py::handle segments, py::handle label,
                        py::handle label_size, py::handle label_color, py::handle label_offset) {
                AngleMarkerParams p{to_f32(cx, "cx"), to_f32(cy, "cy"), to_f32(radius, "radius"),
                                    to_f32(start_angle, "start_angle"), to_f32(end_angle, "end_angle")};
                p.color = color.is_none() ? shapes::kAngleMarkerColor : to_color(color, "color");
                p.thickness = to_f32(thickness, "thickness");
                p.segments = to_u32(segments, "segments");
                if (!label.is_none()) p.label = to_text(label, "label");
                p.label_size = to_f32(label_size, "label_size");
                p.label_color = label_color.is_none() ? p.color : to_color(label_color, "label_color");
                p.label_offset = to_f32(label_offset, "label_offset");
                unwrap(shapes::check_angle_marker(p));
                return C{p};
            }),
            py::arg("cx"), py::arg("cy"), py::arg("radius"), py::arg("start_angle"), py::arg("end_angle"),
            py::arg("color") = py::none(), py::arg("thickness") = 0.006, py::arg("segments") = 32,
            py::arg("label") = py::none(), py::arg("label_size") = 0.05, py::arg("label_color") = py::none(),
            py::arg("label_offset") = 0.06,
            signature_doc("__init__(self, cx, cy, radius, start_angle, end_angle, color=None, thickness=0.006, "
                          "segments=32, label=None, label_size=0.05, label_color=None, label_offset=0.06)",
                          "An arc of the given radius around (cx, cy); the label sits label_offset beyond it on the "
                          "bisector.")
                .c_str());
    readonly(cls, "cx", &AngleMarkerParams::cx);
    readonly(cls, "cy", &AngleMarkerParams::cy);
    readonly(cls, "radius", &AngleMarkerParams::radius);
    readonly(cls, "start_angle", &AngleMarkerParams::start_angle);
    readonly(cls, "end_angle", &AngleMarkerParams::end_angle);
    readonly(cls, "color", &AngleMarkerParams::color);
    readonly(cls, "thickness", &AngleMarkerParams::thickness);
    readonly(cls, "segments", &AngleMarkerParams::segments);
    readonly(cls, "label", &AngleMarkerParams::label);
    readonly(cls, "label_size", &AngleMarkerParams::label_size);
    readonly(cls, "label_color", &AngleMarkerParams::label_color);
    readonly(cls, "label_offset", &AngleMarkerParams::label_offset);
    def_pieces(cls, &shapes::angle_marker_pieces, "Returns [arc] or [arc, label]: a StrokedPath and a Text.");
}

void bind_flash(py::module_& m) {
    using shapes::FlashParams;
    using C = PyComposite<FlashParams, 0>;
    auto cls = composite_class<C>(m, "Flash", "A burst of short radial lines around a point.");
    cls.def(py::init([](py::handle cx, py::handle cy, py::handle color, py::handle n_lines, py::handle inner_radius,
                        py::handle outer_radius, py::handle thickness) {
                FlashParams p{to_f32(cx, "cx"),
                              to_f32(cy, "cy"),
                              to_color_or_white(color, "color"),
                              to_u32(n_lines, "n_lines"),
                              to_f32(inner_radius, "inner_radius"),
                              to_f32(outer_radius, "outer_radius"),
                              to_f32(thickness, "thickness")};
                unwrap(shapes::check_flash(p));
                return C{p};
            }),
            py::arg("cx"), py::arg("cy"), py::arg("color") = py::none(), py::arg("n_lines") = 8,
            py::arg("inner_radius") = 0.035, py::arg("outer_radius") = 0.12, py::arg("thickness") = 0.006,
            signature_doc("__init__(self, cx, cy, color=None, n_lines=8, inner_radius=0.035, outer_radius=0.12, "
                          "thickness=0.006)",
                          "n_lines lines from inner_radius to outer_radius around (cx, cy).")
                .c_str());
    def_piece_count<shapes::flash_piece_count>(cls);
    def_pieces(cls, &shapes::flash_pieces, "Returns n_lines Lines, the first along +x.");
}

}  // namespace korvel::py_bind
