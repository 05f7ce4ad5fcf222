/*
 * Implements the checks and primitive builders for Text, Tex and Svg. The checks validate the
 * anchor numbers first, then the placement words. The builders repeat the same checks before
 * producing a primitive. Text is built directly and Svg is read into an outline. Tex is either
 * finished at once, handed to a caller's batch, or run in a one-job batch and waited on.
 */
#include "python/text_fields.hpp"

#include "engine/checks.hpp"
#include "python/convert.hpp"
#include "python/interrupts.hpp"
#include "typeset/placement_words.hpp"
#include "typeset/svg_outline.hpp"
#include "typeset/tex_pipeline.hpp"

namespace korvel::py_bind {

namespace {

struct Placement {
    Anchor origin;
    Align align;
};

// Align is parsed before origin, so when both words are bad the align error is the one reported.
Result<Placement> placement_of(const std::string& align, const std::string& origin) {
    auto a = parse_align(align);
    if (!a) return std::unexpected(a.error());
    auto o = parse_origin(origin);
    if (!o) return std::unexpected(o.error());
    return Placement{*o, *a};
}

Result<Placement> checked_tex(const TexFields& f) {
    if (auto s = check_text_anchor("Tex", f.cx, f.cy, f.size); !s) return std::unexpected(s.error());
    if (auto s = check_positive(f.font_size, "Tex.font_size"); !s) return std::unexpected(s.error());
    return placement_of(f.align, f.origin);
}

Result<Placement> checked_svg(const SvgFields& f) {
    if (auto s = check_text_anchor("Svg", f.cx, f.cy, f.size); !s) return std::unexpected(s.error());
    return placement_of(f.align, f.origin);
}

// A typesetting failure becomes value_error built from its display text; a success moves the
// outline into the Primitive.
Result<Primitive> outline_or_error(TexResult<prim::Outline>&& outline) {
    if (!outline) return value_error(display_text(outline.error()));
    return std::move(*outline);
}

}  // namespace

// Text has no align field, so only the origin word is parsed.
Status check_text_fields(const TextFields& f) {
    if (auto s = check_text_anchor("Text", f.cx, f.cy, f.size); !s) return s;
    if (auto o = parse_origin(f.origin); !o) return std::unexpected(o.error());
    return {};
}

Status check_tex_fields(const TexFields& f) {
    if (auto p = checked_tex(f); !p) return std::unexpected(p.error());
    return {};
}

Status check_svg_fields(const SvgFields& f) {
    if (auto p = checked_svg(f); !p) return std::unexpected(p.error());
    return {};
}

Result<Primitive> text_primitive(const TextFields& f) {
    if (auto s = check_text_anchor("Text", f.cx, f.cy, f.size); !s) return std::unexpected(s.error());
    auto origin = parse_origin(f.origin);
    if (!origin) return std::unexpected(origin.error());
    // The parsed origin is stored as its underlying value narrowed to uint8.
    return prim::Text{f.cx, f.cy, f.size, f.color, f.content, static_cast<std::uint8_t>(*origin)};
}

// prepare_tex either finishes the outline or leaves a job pending. With a deferral, the pending
// job goes to the caller's batch and its ticket overwrites any earlier one; an empty outline in
// the formula's colour is returned as a placeholder. Without a deferral, a one-job batch is
// created and finished at once.
Result<Primitive> tex_primitive(const TexFields& f, TexDeferral* deferral) {
    auto p = checked_tex(f);
    if (!p) return std::unexpected(p.error());
    const TexOptions options{f.font_size, p->origin, p->align, f.allow_stub};
    auto prepared = prepare_tex(f.content, f.color, options, f.cx, f.cy, f.size);
    if (auto* done = std::get_if<TexResult<prim::Outline>>(&prepared)) return outline_or_error(std::move(*done));
    if (deferral) {
        deferral->ticket = deferral->batch.submit(std::get<PendingTex>(std::move(prepared)));
        return prim::Outline{{}, f.color};
    }
    TexBatch alone(1);
    return finished_tex_primitive(alone, alone.submit(std::get<PendingTex>(std::move(prepared))));
}

Result<Primitive> finished_tex_primitive(TexBatch& batch, std::size_t ticket) {
    // The lambda records the check's result in interrupted as well as returning it to the batch,
    // so the code after the wait can tell that an interrupt ended it.
    const InterruptCheck check = signal_check();
    bool interrupted = false;
    TexResult<prim::Outline> outline;
    {
        // Other Python threads run while the tools do; signal handlers run every 50 ms or so, and
        // one that raises ends the wait.
        py::gil_scoped_release released;
        outline = batch.finish(ticket, [&] { return interrupted = check(); });
    }
    // The throw comes after the scoped release has ended, so the interpreter lock is held again
    // when the pending Python exception propagates.
    if (interrupted) throw py::error_already_set();
    return outline_or_error(std::move(outline));
}

Result<Primitive> svg_primitive(const SvgFields& f) {
    auto p = checked_svg(f);
    if (!p) return std::unexpected(p.error());
    return outline_or_error(svg_outline(f.content, f.color, SvgPlacement{f.cx, f.cy, f.size, 1.0f, p->origin, p->align}));
}

}  // namespace korvel::py_bind
