#pragma once
// The TeX pipeline: a math formula through latex and dvisvgm into a filled outline, with a disk
// cache of the SVG, and a placeholder rectangle for callers that accept one.
#include <string>
#include <string_view>

#include "engine/color.hpp"
#include "engine/shape_record.hpp"
#include "typeset/placement.hpp"
#include "typeset/tex_error.hpp"

namespace korvel {

struct TexOptions {
    float font_size = 1.0f;  // multiplier of the height
    Anchor origin = Anchor::Center;
    Align align = Align::Center;
    bool allow_stub = false;  // a placeholder instead of failing when the tools are missing or fail
};

// The LaTeX document written for a formula (inserted untrimmed between the dollar signs).
std::string tex_document(std::string_view formula);

// The whole pipeline; the outline's height is size x font_size. Runs on the calling thread and
// blocks while the tools run; a cache hit needs no tool.
TexResult<prim::Outline> tex_outline(std::string_view content, const Color& color, const TexOptions& options, float cx,
                                     float cy, float size);

// One closed rectangle about as wide as the formula's visible characters, anchored like the
// real outline.
prim::Outline stub_outline(std::string_view content, const Color& color, Anchor origin, Align align, float cx, float cy,
                           float height);

}  // namespace korvel
