#pragma once
// Checks and records of Text, Tex and Svg: the numbers, then the placement words
// (align before origin). Constructors run the checks; extraction runs them again and
// then typesets or reads the content.
#include "engine/error.hpp"
#include "engine/shape_record.hpp"
#include "python/objects.hpp"

namespace korvel::py_bind {

Status check_text_fields(const TextFields& f);
Status check_tex_fields(const TexFields& f);
Status check_svg_fields(const SvgFields& f);

Result<Primitive> text_primitive(const TextFields& f);
// Runs the TeX pipeline (its disk cache makes repeats cheap).
Result<Primitive> tex_primitive(const TexFields& f);
// Reads the SVG content.
Result<Primitive> svg_primitive(const SvgFields& f);

}  // namespace korvel::py_bind
