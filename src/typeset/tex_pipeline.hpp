#pragma once
// The TeX pipeline: a math formula through latex and dvisvgm into a filled outline, with a disk
// cache of the SVG, and a placeholder rectangle for callers that accept one.
#include <filesystem>
#include <optional>
#include <string_view>
#include <variant>

#include "engine/color.hpp"
#include "engine/shape_record.hpp"
#include "typeset/placement.hpp"
#include "typeset/tex_error.hpp"
#include "typeset/tex_run.hpp"

namespace korvel {

struct TexOptions {
    float font_size = 1.0f;  // multiplier of the height
    Anchor origin = Anchor::Center;
    Align align = Align::Center;
    bool allow_stub = false;  // a placeholder instead of failing when the tools are missing or fail
};

// A formula past the cache lookup and the tool search, whose SVG the tools have yet to make.
struct PendingTex {
    TexToolRun run;
    std::optional<std::filesystem::path> cache_entry;
    Color color;
    SvgPlacement placement;
    std::optional<prim::Outline> stub;  // with allow_stub: the placeholder for a failed tool
};

// The pipeline up to the tool runs: the input checks, the cache lookup (a damaged entry is
// discarded and the formula typeset again), the tool search and the time limit. The result is the outcome, or the runs still to do.
std::variant<TexResult<prim::Outline>, PendingTex> prepare_tex(std::string_view content, const Color& color,
                                                               const TexOptions& options, float cx, float cy,
                                                               float size);

// The pipeline after the runs, given their SVG or failure: the cache store (when `store`), then
// the reader; or the placeholder for a failed tool.
TexResult<prim::Outline> finish_tex(const PendingTex& pending, const TexResult<std::string>& svg, bool store = true);

// The whole pipeline; the outline's height is size x font_size. Runs on the calling thread and
// blocks while the tools run; a cache hit needs no tool.
TexResult<prim::Outline> tex_outline(std::string_view content, const Color& color, const TexOptions& options, float cx,
                                     float cy, float size);

// One closed rectangle about as wide as the formula's visible characters, anchored like the
// real outline.
prim::Outline stub_outline(std::string_view content, const Color& color, Anchor origin, Align align, float cx, float cy,
                           float height);

}  // namespace korvel
