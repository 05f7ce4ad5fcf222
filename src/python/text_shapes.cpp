#include "python/text_shapes.hpp"

#include "engine/checks.hpp"
#include "python/convert.hpp"
#include "python/objects.hpp"
#include "python/primitives.hpp"
#include "python/properties.hpp"
#include "python/text_fields.hpp"
#include "typeset/utf8_file.hpp"

namespace korvel::py_bind {

namespace {

const std::string kOrigins =
    "\"center\" (or \"origin\"), \"top_left\", \"top_right\", \"bottom_left\" or \"bottom_right\"";
const std::string kOriginHelp = "Which point of the box lies at (cx, cy): " + kOrigins + ".";
constexpr const char* kAlignHelp = "Where the drawing sits on its anchor: \"left\", \"center\" or \"right\".";

// The fields every text-like class shares: anchor, size, colour and content.
template <class Fields>
void shared_properties(py::class_<PyShape<Fields>>& cls) {
    float_property(cls, "cx", &Fields::cx, "The x of the anchor point, in world units.");
    float_property(cls, "cy", &Fields::cy, "The y of the anchor point, in world units.");
    float_property(cls, "size", &Fields::size, "The height, in world units.");
    color_property(cls, "The fill colour.");
    text_property(cls, "content", &Fields::content, "The source text.");
}

PySvg make_svg(SvgFields&& fields) {
    unwrap(check_svg_fields(fields));
    return with_new_shape_id(std::move(fields));
}

}  // namespace

void bind_text(py::module_& m) {
    py::class_<PyText> cls(m, "Text", py::is_final(), "A line of plain text in DejaVu Sans.");
    cls.def(py::init([](py::handle cx, py::handle cy, py::handle size, py::handle color, py::handle content,
                        py::handle origin) {
                TextFields f{to_f32(cx, "cx"), to_f32(cy, "cy"), to_f32(size, "size"), to_color(color, "color"),
                             to_text(content, "content"), to_text(origin, "origin")};
                unwrap(check_text_fields(f));
                return with_new_shape_id(std::move(f));
            }),
            py::arg("cx"), py::arg("cy"), py::arg("size"), py::arg("color"), py::arg("content"),
            py::arg("origin") = "center",
            signature_doc("__init__(self, cx, cy, size, color, content, origin='center')",
                          "Text of height `size` anchored at (cx, cy) by its origin corner or centre.\n\n"
                          "cx, cy: the anchor point, in world units.\n"
                          "size: the line height, a finite value > 0 in world units.\n"
                          "color: the fill Color.\n"
                          "content: the text (UTF-8), drawn on one line.\n"
                          "origin: the point of the text's box at (cx, cy): " + kOrigins + " (default \"center\").")
                .c_str());
    shared_properties(cls);
    text_property(cls, "origin", &TextFields::origin, kOriginHelp.c_str());
}

void bind_tex(py::module_& m) {
    py::class_<PyTex> cls(m, "Tex", py::is_final(), "A TeX math formula, typeset into filled outlines.");
    cls.def(py::init([](py::handle cx, py::handle cy, py::handle size, py::handle color, py::handle content,
                        py::handle align, py::handle font_size, py::handle allow_stub, py::handle origin) {
                TexFields f{to_f32(cx, "cx"),           to_f32(cy, "cy"),           to_f32(size, "size"),
                            to_color(color, "color"),   to_text(content, "content"), to_text(align, "align"),
                            to_f32(font_size, "font_size"), to_bool(allow_stub, "allow_stub"),
                            to_text(origin, "origin")};
                unwrap(check_tex_fields(f));
                return with_new_shape_id(std::move(f));
            }),
            py::arg("cx"), py::arg("cy"), py::arg("size"), py::arg("color"), py::arg("content"),
            py::arg("align") = "center", py::arg("font_size") = 1.0, py::arg("allow_stub") = false,
            py::arg("origin") = "center",
            signature_doc("__init__(self, cx, cy, size, color, content, align='center', font_size=1.0, "
                          "allow_stub=False, origin='center')",
                          "A formula (without surrounding $) of height size x font_size, typeset when it is "
                          "added to a scene.\n\n"
                          "cx, cy: the anchor point, in world units.\n"
                          "size: the height, a finite value > 0 in world units.\n"
                          "color: the fill Color.\n"
                          "content: TeX math source, e.g. r\"\\frac{a}{b}\".\n"
                          "align: \"left\", \"center\" or \"right\": where the formula sits on its anchor "
                          "(default \"center\").\n"
                          "font_size: a factor on size (default 1.0).\n"
                          "allow_stub: draw a placeholder rectangle instead of failing when latex or dvisvgm is "
                          "missing or fails (default False).\n"
                          "origin: the point of the formula's box at (cx, cy): " + kOrigins + " (default \"center\").")
                .c_str());
    shared_properties(cls);
    text_property(cls, "align", &TexFields::align, kAlignHelp);
    float_property(cls, "font_size", &TexFields::font_size, "A factor on size.");
    bool_property(cls, "allow_stub", &TexFields::allow_stub,
                  "Whether a placeholder rectangle stands in when the TeX tools are missing or fail.");
    text_property(cls, "origin", &TexFields::origin, kOriginHelp.c_str());
}

void bind_svg(py::module_& m) {
    py::class_<PySvg> cls(m, "Svg", py::is_final(), "An SVG drawing, read into filled outlines.");
    cls.def(py::init([](py::handle cx, py::handle cy, py::handle size, py::handle color, py::handle content,
                        py::handle align, py::handle origin) {
                return make_svg({to_f32(cx, "cx"), to_f32(cy, "cy"), to_f32(size, "size"), to_color(color, "color"),
                                 to_text(content, "content"), to_text(align, "align"), to_text(origin, "origin")});
            }),
            py::arg("cx"), py::arg("cy"), py::arg("size"), py::arg("color"), py::arg("content"),
            py::arg("align") = "center", py::arg("origin") = "center",
            signature_doc("__init__(self, cx, cy, size, color, content, align='center', origin='center')",
                          "SVG source text whose viewBox height maps to `size`, read when it is added to a scene.\n\n"
                          "cx, cy: the anchor point, in world units.\n"
                          "size: the height of the viewBox, a finite value > 0 in world units.\n"
                          "color: the fill Color of every path.\n"
                          "content: the SVG document text.\n"
                          "align: \"left\", \"center\" or \"right\" (default \"center\").\n"
                          "origin: the point of the drawing's box at (cx, cy): " + kOrigins + " (default \"center\").")
                .c_str());
    cls.def_static(
        "from_file",
        [](py::handle path, py::handle cx, py::handle cy, py::handle size, py::handle color, py::handle align,
           py::handle origin) {
            const std::string file = to_text(path, "path");
            SvgFields f{to_f32(cx, "cx"), to_f32(cy, "cy"), to_f32(size, "size"), to_color(color, "color"),
                        {},               to_text(align, "align"), to_text(origin, "origin")};
            auto text = typeset::read_utf8_file(file);
            if (!text) raise(Error{ErrorKind::Value, "Svg.from_file failed to read " + file + ": " + text.error()});
            f.content = std::move(*text);
            return make_svg(std::move(f));
        },
        py::arg("path"), py::arg("cx"), py::arg("cy"), py::arg("size"), py::arg("color"), py::arg("align") = "center",
        py::arg("origin") = "center",
        signature_doc("from_file(path, cx, cy, size, color, align='center', origin='center')",
                      "An Svg whose content is the UTF-8 text of the file at path.\n\n"
                      "The other arguments are those of the Svg constructor.")
            .c_str());
    shared_properties(cls);
    text_property(cls, "align", &SvgFields::align, kAlignHelp);
    text_property(cls, "origin", &SvgFields::origin, kOriginHelp.c_str());
}

}  // namespace korvel::py_bind
