/*
 * Registers Text, Tex and Svg from their declarations. Svg also gets from_file: it reads a file as
 * UTF-8 into content, runs the same Svg field check the constructor uses, and only then builds the
 * shape through with_new_shape_id.
 */
#include "python/text_shapes.hpp"

#include "python/convert.hpp"
#include "python/declared_class.hpp"
#include "python/objects.hpp"
#include "python/primitives.hpp"
#include "python/text_declarations.hpp"
#include "python/text_fields.hpp"
#include "typeset/utf8_file.hpp"

namespace korvel::py_bind {

void bind_text(py::module_& m) { declared_primitive<kText, TextFields>(m); }

void bind_tex(py::module_& m) { declared_primitive<kTex, TexFields>(m); }

void bind_svg(py::module_& m) {
    auto cls = declared_primitive<kSvg, SvgFields>(m);
    cls.def_static(
        "from_file",
        [](py::handle path, py::handle cx, py::handle cy, py::handle size, py::handle color, py::handle align,
           py::handle origin) {
            const std::string file = to_text(path, "path");
            // content starts empty and is filled after the read. The numbers and words are
            // converted first, so a bad argument fails before the file is opened.
            SvgFields f{to_f32(cx, "cx"), to_f32(cy, "cy"), to_f32(size, "size"), to_color(color, "color"),
                        {},               to_text(align, "align"), to_text(origin, "origin")};
            auto text = typeset::read_utf8_file(file);
            if (!text) raise(Error{ErrorKind::Value, "Svg.from_file failed to read " + file + ": " + text.error()});
            f.content = std::move(*text);
            // The check runs once the real content is in place, and a failure stops before
            // with_new_shape_id is reached.
            unwrap(check_svg_fields(f));
            return with_new_shape_id(std::move(f));
        },
        py::arg("path"), py::arg("cx"), py::arg("cy"), py::arg("size"), py::arg("color"), py::arg("align") = "center",
        py::arg("origin") = "center",
        signature_doc("from_file(path, cx, cy, size, color, align='center', origin='center')",
                      "An Svg whose content is the UTF-8 text of the file at path.\n\n"
                      "The other arguments are those of the Svg constructor.")
            .c_str());
}

}  // namespace korvel::py_bind
