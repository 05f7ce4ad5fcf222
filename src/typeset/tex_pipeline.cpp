/*
 * Turns a formula into a filled outline in two phases, so that the slow tool runs can happen
 * elsewhere. prepare_tex checks the input, tries the disk cache and finds latex and dvisvgm. It
 * returns either a finished result or a PendingTex holding everything the runs need. finish_tex
 * takes the runs' SVG or failure, stores a good SVG in the cache and reads it into an outline.
 * tex_outline chains the two on the calling thread, and the placeholder from stub_outline is built
 * up front, standing in only for missing or failed tools.
 */
#include "typeset/tex_pipeline.hpp"

#include <algorithm>
#include <system_error>

#include "engine/utf8.hpp"
#include "os/files.hpp"
#include "typeset/svg_outline.hpp"
#include "typeset/tex_cache.hpp"
#include "typeset/tex_tools.hpp"

namespace korvel {
namespace {

// Only a tool's own failure lets the placeholder stand in; Io, option and SVG reading errors still
// reach the caller.
bool tool_failed(const TexError& error) {
    return error.kind == TexError::Kind::LatexFailed || error.kind == TexError::Kind::DvisvgmFailed;
}

}  // namespace

std::variant<TexResult<prim::Outline>, PendingTex> prepare_tex(std::string_view content, const Color& color,
                                                               const TexOptions& options, float cx, float cy,
                                                               float size) {
    // Content of nothing but white space fails before any option check or disk access.
    if (trim_unicode_whitespace(content).empty()) return tex_failure(TexError::Kind::EmptyContent);
    if (auto ok = check_typeset_option(options.font_size, "font_size"); !ok) return std::unexpected(ok.error());
    if (auto ok = check_typeset_option(size, "size"); !ok) return std::unexpected(ok.error());
    // The placement keeps size and font_size apart, while the stub gets their product as its
    // height: size 2 and font_size 1.5 give 3.
    const SvgPlacement placement{cx, cy, size, options.font_size, options.origin, options.align};
    std::optional<prim::Outline> stub;
    if (options.allow_stub) {
        stub = stub_outline(content, color, options.origin, options.align, cx, cy, size * options.font_size);
    }

    // With no cache path the lookup is skipped, and finish_tex later stores nothing.
    std::optional<std::filesystem::path> entry = cache_path(content);
    // A failed status check reads as a cache miss, not an error.
    std::error_code ignored;
    if (entry && std::filesystem::is_regular_file(*entry, ignored)) {
        auto cached = read_file(*entry);
        // A cache file that exists but cannot be read is an Io failure, not a miss.
        if (!cached) return tex_failure(TexError::Kind::Io, std::move(cached.error()));
        if (whole_cache_entry(*cached)) {
            auto outline = svg_outline(*cached, color, placement);
            // Any outcome but an SvgParse error is returned as it is; an SvgParse error, or an
            // entry whole_cache_entry rejects, falls through to discarding the entry and
            // typesetting again.
            if (outline || outline.error().kind != TexError::Kind::SvgParse) return outline;
        }
        discard_damaged_entry(*entry);
    }

    std::optional<std::filesystem::path> latex = find_tool("latex");
    std::optional<std::filesystem::path> dvisvgm = find_tool("dvisvgm");
    if (!latex || !dvisvgm) {
        if (stub) return std::move(*stub);
        // When both tools are missing, the error names latex.
        return tex_failure(TexError::Kind::ToolNotFound, latex ? "dvisvgm" : "latex");
    }
    // The timeout is read here, on the calling thread, so a bad KORVEL_TEX_TIMEOUT fails before
    // any process starts.
    auto limit = tool_time_limit();
    if (!limit) return std::unexpected(std::move(limit.error()));
    std::vector<std::string> environment = tool_environment(*latex, *dvisvgm);
    // The content is copied into an owned string because the view need not outlive this call.
    return PendingTex{{std::string(content), std::move(*latex), std::move(*dvisvgm), std::move(environment),
                       temp_root(), std::move(*limit)},
                      std::move(entry),
                      color,
                      placement,
                      std::move(stub)};
}

TexResult<prim::Outline> finish_tex(const PendingTex& pending, const TexResult<std::string>& svg, bool store) {
    if (!svg) {
        if (pending.stub && tool_failed(svg.error())) return *pending.stub;
        return std::unexpected(svg.error());
    }
    // The SVG is stored before it is read, so one the reader rejects is still cached; the next
    // prepare_tex then discards it on its SvgParse error.
    if (store && pending.cache_entry) store_cache_entry(*pending.cache_entry, *svg);
    return svg_outline(*svg, pending.color, pending.placement);
}

TexResult<prim::Outline> tex_outline(std::string_view content, const Color& color, const TexOptions& options, float cx,
                                     float cy, float size) {
    auto prepared = prepare_tex(content, color, options, cx, cy, size);
    if (auto* done = std::get_if<TexResult<prim::Outline>>(&prepared)) return std::move(*done);
    const PendingTex& pending = std::get<PendingTex>(prepared);
    // The default `store` of true means a successful run always fills the cache here.
    return finish_tex(pending, run_tex_tools(pending.run));
}

prim::Outline stub_outline(std::string_view content, const Color& color, Anchor origin, Align align, float cx, float cy,
                           float height) {
    // The glyph count is at least 1, so empty or blank content still gives a rectangle of the
    // minimum width.
    const auto glyphs = static_cast<float>(std::max<std::size_t>(count_non_whitespace(content), 1));
    // The floor keeps the rectangle from collapsing for a zero or negative height.
    const float h = std::max(height, 0.0001f);
    // Width is 0.55 h per glyph, clamped to [0.5 h, 6 h]: with h = 2, 3 glyphs give 3.3, 1 glyph
    // gives 1.0, and 20 glyphs give 12.
    const float w = std::min(std::max(0.55f * h * glyphs, 0.5f * h), 6.0f * h);
    const Point c = anchored_centre(origin, align, cx, cy, w, h);
    const float left = c.x - w / 2.0f, right = c.x + w / 2.0f, bottom = c.y - h / 2.0f, top = c.y + h / 2.0f;
    return prim::Outline{{PathCommand::move_to(left, bottom), PathCommand::line_to(right, bottom),
                          PathCommand::line_to(right, top), PathCommand::line_to(left, top), PathCommand::close()},
                         color};
}

}  // namespace korvel
