#include "python/connectors.hpp"

#include "python/composite_shape.hpp"
#include "python/convert.hpp"
#include "shapes/connectors.hpp"

namespace korvel::py_bind {

namespace {

using shapes::ArrowParams;
using shapes::BraceParams;
using shapes::CurveParams;

enum ConnectorNames { kArrow, kDoubleArrow, kBrace, kBraceLabel, kCurvedLine, kCurvedArrow, kCurvedDoubleArrow };

template <int Name>
void bind_arrow_class(py::module_& m, const char* name, const char* signature, const char* doc,
                      shapes::Pieces (*build)(const ArrowParams&), const char* pieces_doc) {
    using C = PyComposite<ArrowParams, Name>;
    auto cls = composite_class<C>(m, name, doc);
    cls.def(py::init([name](py::handle start, py::handle end, py::handle color, py::handle tip_size, py::handle thickness) {
                ArrowParams p{to_point(start, "start"), to_point(end, "end"), to_color(color, "color"),
                              to_f32(tip_size, "tip_size"), to_f32(thickness, "thickness")};
                unwrap(shapes::check_arrow(name, p));
                return C{p};
            }),
            py::arg("start"), py::arg("end"), py::arg("color"), py::arg("tip_size") = 0.1, py::arg("thickness") = 0.02,
            signature_doc(signature, doc).c_str());
    readonly(cls, "start", &ArrowParams::start);
    readonly(cls, "end", &ArrowParams::end);
    readonly(cls, "color", &ArrowParams::color);
    readonly(cls, "tip_size", &ArrowParams::tip_size);
    readonly(cls, "thickness", &ArrowParams::thickness);
    def_pieces(cls, build, pieces_doc);
}

template <int Name>
py::class_<PyComposite<BraceParams, Name>> bind_brace_common(py::module_& m, const char* name, const char* doc) {
    auto cls = composite_class<PyComposite<BraceParams, Name>>(m, name, doc);
    readonly(cls, "start", &BraceParams::start);
    readonly(cls, "end", &BraceParams::end);
    readonly(cls, "color", &BraceParams::color);
    readonly(cls, "depth", &BraceParams::depth);
    readonly(cls, "thickness", &BraceParams::thickness);
    return cls;
}

template <int Name>
py::class_<PyComposite<CurveParams, Name>> bind_curve_common(py::module_& m, const char* name, const char* doc) {
    auto cls = composite_class<PyComposite<CurveParams, Name>>(m, name, doc);
    readonly(cls, "start", &CurveParams::start);
    readonly(cls, "end", &CurveParams::end);
    readonly(cls, "color", &CurveParams::color);
    readonly(cls, "arc_offset", &CurveParams::arc_offset);
    return cls;
}

template <class C>
void curve_tail(py::class_<C>& cls) {
    readonly(cls, "thickness", &CurveParams::thickness);
    readonly(cls, "segments", &CurveParams::segments);
}

template <int Name>
void bind_curved_arrow_class(py::module_& m, const char* name, const char* signature, const char* doc,
                             shapes::Pieces (*build)(const CurveParams&), const char* pieces_doc) {
    using C = PyComposite<CurveParams, Name>;
    auto cls = bind_curve_common<Name>(m, name, doc);
    cls.def(py::init([name](py::handle start, py::handle end, py::handle color, py::handle arc_offset,
                            py::handle tip_size, py::handle thickness, py::handle segments) {
                CurveParams p{to_point(start, "start"),      to_point(end, "end"),
                              to_color(color, "color"),      to_f32(arc_offset, "arc_offset"),
                              to_f32(tip_size, "tip_size"),  to_f32(thickness, "thickness"),
                              to_u32(segments, "segments")};
                unwrap(shapes::check_curved_arrow(name, p));
                return C{p};
            }),
            py::arg("start"), py::arg("end"), py::arg("color"), py::arg("arc_offset") = 0.2, py::arg("tip_size") = 0.1,
            py::arg("thickness") = 0.02, py::arg("segments") = 16, signature_doc(signature, doc).c_str());
    readonly(cls, "tip_size", &CurveParams::tip_size);
    curve_tail(cls);
    def_pieces(cls, build, pieces_doc);
}

}  // namespace

void bind_arrow(py::module_& m) {
    bind_arrow_class<kArrow>(m, "Arrow", "__init__(self, start, end, color, tip_size=0.1, thickness=0.02)",
                             "A straight arrow: a line shaft and a filled triangular tip at the end.", &shapes::arrow_pieces,
                             "Returns [shaft, tip]: shaft is a Line, tip is a filled Polygon.");
}

void bind_double_arrow(py::module_& m) {
    bind_arrow_class<kDoubleArrow>(m, "DoubleArrow", "__init__(self, start, end, color, tip_size=0.1, thickness=0.02)",
                                   "A straight arrow with tips at both ends.", &shapes::double_arrow_pieces,
                                   "Returns [shaft, end_tip, start_tip].");
}

void bind_brace(py::module_& m) {
    using C = PyComposite<BraceParams, kBrace>;
    auto cls = bind_brace_common<kBrace>(m, "Brace", "A brace: two lines meeting at an apex on the right of start to end.");
    cls.def(py::init([](py::handle start, py::handle end, py::handle color, py::handle depth, py::handle thickness) {
                BraceParams p{to_point(start, "start"), to_point(end, "end"), to_color(color, "color"),
                              to_f32(depth, "depth"), to_f32(thickness, "thickness")};
                unwrap(shapes::check_brace(p));
                return C{p};
            }),
            py::arg("start"), py::arg("end"), py::arg("color"), py::arg("depth") = 0.15, py::arg("thickness") = 0.02,
            signature_doc("__init__(self, start, end, color, depth=0.15, thickness=0.02)",
                          "A brace from start to end with its apex depth away on the right-hand side.")
                .c_str());
    def_pieces(cls, &shapes::brace_pieces, "Returns [start_to_apex, apex_to_end]: two Lines.");
}

void bind_brace_label(py::module_& m) {
    using C = PyComposite<BraceParams, kBraceLabel>;
    auto cls = bind_brace_common<kBraceLabel>(m, "BraceLabel", "A brace with a text label beyond its apex.");
    cls.def(py::init([](py::handle start, py::handle end, py::handle content, py::handle color, py::handle depth,
                        py::handle thickness, py::handle label_offset, py::handle label_size) {
                BraceParams p{to_point(start, "start"), to_point(end, "end")};
                p.content = to_text(content, "content");
                p.color = to_color(color, "color");
                p.depth = to_f32(depth, "depth");
                p.thickness = to_f32(thickness, "thickness");
                p.label_offset = to_f32(label_offset, "label_offset");
                p.label_size = to_f32(label_size, "label_size");
                unwrap(shapes::check_brace_label(p));
                return C{p};
            }),
            py::arg("start"), py::arg("end"), py::arg("content"), py::arg("color"), py::arg("depth") = 0.15,
            py::arg("thickness") = 0.02, py::arg("label_offset") = 0.08, py::arg("label_size") = 0.08,
            signature_doc("__init__(self, start, end, content, color, depth=0.15, thickness=0.02, label_offset=0.08, "
                          "label_size=0.08)",
                          "A brace from start to end with a centred Text label further out beyond its apex.")
                .c_str());
    readonly(cls, "content", &BraceParams::content);
    readonly(cls, "label_offset", &BraceParams::label_offset);
    readonly(cls, "label_size", &BraceParams::label_size);
    def_pieces(cls, &shapes::brace_label_pieces, "Returns [start_to_apex, apex_to_end, label].");
}

void bind_curved_line(py::module_& m) {
    using C = PyComposite<CurveParams, kCurvedLine>;
    auto cls = bind_curve_common<kCurvedLine>(m, "CurvedLine", "A curved line: single stroked-path with no arrowhead.");
    cls.def(py::init([](py::handle start, py::handle end, py::handle color, py::handle arc_offset, py::handle thickness,
                        py::handle segments) {
                CurveParams p{to_point(start, "start"), to_point(end, "end"), to_color(color, "color"),
                              to_f32(arc_offset, "arc_offset")};
                p.thickness = to_f32(thickness, "thickness");
                p.segments = to_u32(segments, "segments");
                unwrap(shapes::check_curved_line(p));
                return C{p};
            }),
            py::arg("start"), py::arg("end"), py::arg("color"), py::arg("arc_offset") = 0.2, py::arg("thickness") = 0.02,
            py::arg("segments") = 16,
            signature_doc("__init__(self, start, end, color, arc_offset=0.2, thickness=0.02, segments=16)",
                          "A curved line: single stroked-path with no arrowhead.")
                .c_str());
    curve_tail(cls);
    def_pieces(cls, &shapes::curved_line_pieces, "Returns [shaft]: a single StrokedPath spanning the full Bezier arc.");
}

void bind_curved_arrow(py::module_& m) {
    bind_curved_arrow_class<kCurvedArrow>(
        m, "CurvedArrow",
        "__init__(self, start, end, color, arc_offset=0.2, tip_size=0.1, thickness=0.02, segments=16)",
        "A curved arrow: single stroked-path shaft and a filled triangular tip.", &shapes::curved_arrow_pieces,
        "Returns [shaft, tip]: shaft is a StrokedPath, tip is a filled Polygon.");
}

void bind_curved_double_arrow(py::module_& m) {
    bind_curved_arrow_class<kCurvedDoubleArrow>(
        m, "CurvedDoubleArrow",
        "__init__(self, start, end, color, arc_offset=0.2, tip_size=0.1, thickness=0.02, segments=16)",
        "A curved arrow with tips at both ends.", &shapes::curved_double_arrow_pieces, "Returns [start_tip, shaft, end_tip].");
}

}  // namespace korvel::py_bind
