#pragma once
// Checks and records of Text, Tex and Svg: the numbers, then the placement words
// (align before origin). Constructors run the checks; extraction runs them again and
// then typesets or reads the content.
#include <cstddef>
#include <optional>

#include "engine/error.hpp"
#include "engine/shape_record.hpp"
#include "python/objects.hpp"
#include "typeset/tex_batch.hpp"

namespace korvel::py_bind {

Status check_text_fields(const TextFields& f);
Status check_tex_fields(const TexFields& f);
Status check_svg_fields(const SvgFields& f);

Result<Primitive> text_primitive(const TextFields& f);
// Where a flattening leaves the formulas that need the TeX tools: handed to the batch, each
// waits for its outline under the ticket while the flattening goes on.
struct TexDeferral {
    TexBatch& batch;
    std::optional<std::size_t> ticket;  // the last formula handed over, until the caller takes it
};

// Runs the TeX pipeline (its disk cache makes repeats cheap), waiting for the tools as
// finished_tex_primitive does. With a deferral, a formula that needs the tools is handed over
// instead, and its primitive is an empty outline in its colour until finished_tex_primitive
// gives the real one.
Result<Primitive> tex_primitive(const TexFields& f, TexDeferral* deferral = nullptr);
// The outline of a formula handed over, waiting for its tools if they still run: without the
// interpreter lock, running signal handlers every 50 ms or so; the exception of one that raises
// (Ctrl-C) ends the wait, and the batch's runs are killed.
Result<Primitive> finished_tex_primitive(TexBatch& batch, std::size_t ticket);
// Reads the SVG content.
Result<Primitive> svg_primitive(const SvgFields& f);

}  // namespace korvel::py_bind
