#include "typeset/tex_pipeline.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "typeset/os_files.hpp"
#include "typeset/svg_outline.hpp"
#include "typeset/tex_cache.hpp"
#include "typeset/tex_tools.hpp"
#include "typeset/tool_process.hpp"
#include "engine/utf8.hpp"

namespace korvel {
namespace {

std::unexpected<TexError> io_failure(std::string text) { return tex_failure(TexError::Kind::Io, std::move(text)); }

std::filesystem::path temp_root() {
    const char* dir = std::getenv("TMPDIR");
    return (dir != nullptr && *dir != '\0') ? std::filesystem::path(dir) : std::filesystem::path("/tmp");
}

// Runs one tool in the working directory; an unsuccessful exit becomes `failure` with its
// standard error, decoded and trimmed.
TexResult<void> run_in(const std::filesystem::path& directory, const std::filesystem::path& program,
                       std::vector<std::string> arguments, const std::optional<std::string>& search_path,
                       TexError::Kind failure) {
    auto run = typeset::run_tool({program, std::move(arguments), directory, search_path});
    if (!run) return io_failure(std::move(run.error()));
    if (run->success) return {};
    const std::string text = utf8_lossy(run->standard_error);
    return tex_failure(failure, std::string(trim_unicode_whitespace(text)));
}

// latex then dvisvgm in a private temporary directory that is gone when this returns;
// the result is the SVG text.
TexResult<std::string> typeset_formula(std::string_view content, const std::filesystem::path& latex,
                                       const std::filesystem::path& dvisvgm) {
    const std::optional<std::string> search_path = tool_search_path(latex, dvisvgm);
    const std::string prefix =
        "korvel-tex-" + std::to_string(::getpid()) + "-" + std::to_string(typeset::unix_nanos()) + "-";
    auto dir = typeset::TempDir::create(temp_root(), prefix);
    if (!dir) return io_failure(std::move(dir.error()));
    const std::filesystem::path& work = dir->path();
    const std::string tex_file = (work / "formula.tex").string();
    const std::string dvi_file = (work / "formula.dvi").string();
    const std::string svg_file = (work / "formula.svg").string();

    auto written = typeset::write_file(tex_file, tex_document(content), typeset::FileCreation::ReplaceExisting);
    if (!written) return io_failure(std::move(written.error()));
    auto ran = run_in(work, latex, {"-interaction=nonstopmode", "-halt-on-error", "-output-directory", work.string(), tex_file},
                      search_path, TexError::Kind::LatexFailed);
    if (!ran) return std::unexpected(std::move(ran.error()));
    ran = run_in(work, dvisvgm, {"--no-fonts=1", "--exact-bbox", "--output=" + svg_file, dvi_file}, search_path,
                 TexError::Kind::DvisvgmFailed);
    if (!ran) return std::unexpected(std::move(ran.error()));
    auto svg = typeset::read_utf8_file(svg_file);
    if (!svg) return io_failure(std::move(svg.error()));
    return std::move(*svg);
}

bool tool_failed(const TexError& error) {
    return error.kind == TexError::Kind::LatexFailed || error.kind == TexError::Kind::DvisvgmFailed;
}

}  // namespace

std::string tex_document(std::string_view formula) {
    std::string document =
        "\\documentclass{article}\n"
        "\\usepackage{amsmath}\n"
        "\\pagestyle{empty}\n"
        "\\begin{document}\n"
        "\\thispagestyle{empty}\n"
        "$";
    document += formula;
    document += "$\n\\end{document}\n";
    return document;
}

TexResult<prim::Outline> tex_outline(std::string_view content, const Color& color, const TexOptions& options, float cx,
                                     float cy, float size) {
    if (trim_unicode_whitespace(content).empty()) return tex_failure(TexError::Kind::EmptyContent);
    if (auto ok = check_typeset_option(options.font_size, "font_size"); !ok) return std::unexpected(ok.error());
    if (auto ok = check_typeset_option(size, "size"); !ok) return std::unexpected(ok.error());
    const SvgPlacement placement{cx, cy, size, options.font_size, options.origin, options.align};
    const float height = size * options.font_size;
    auto stub = [&] { return stub_outline(content, color, options.origin, options.align, cx, cy, height); };

    const std::optional<std::filesystem::path> entry = cache_path(content);
    std::error_code ignored;
    if (entry && std::filesystem::is_regular_file(*entry, ignored)) {
        auto cached = typeset::read_utf8_file(*entry);
        if (!cached) return io_failure(std::move(cached.error()));
        return svg_outline(*cached, color, placement);
    }

    const std::optional<std::filesystem::path> latex = find_tool("latex");
    const std::optional<std::filesystem::path> dvisvgm = find_tool("dvisvgm");
    if (!latex || !dvisvgm) {
        if (options.allow_stub) return stub();
        return tex_failure(TexError::Kind::ToolNotFound, latex ? "dvisvgm" : "latex");
    }
    auto svg = typeset_formula(content, *latex, *dvisvgm);
    if (!svg) {
        if (options.allow_stub && tool_failed(svg.error())) return stub();
        return std::unexpected(std::move(svg.error()));
    }
    if (entry) store_cache_entry(*entry, *svg);
    return svg_outline(*svg, color, placement);
}

prim::Outline stub_outline(std::string_view content, const Color& color, Anchor origin, Align align, float cx, float cy,
                           float height) {
    const auto glyphs = static_cast<float>(std::max<std::size_t>(count_non_whitespace(content), 1));
    const float h = std::max(height, 0.0001f);
    const float w = std::min(std::max(0.55f * h * glyphs, 0.5f * h), 6.0f * h);
    const Point c = anchored_centre(origin, align, cx, cy, w, h);
    const float left = c.x - w / 2.0f, right = c.x + w / 2.0f, bottom = c.y - h / 2.0f, top = c.y + h / 2.0f;
    return prim::Outline{{PathCommand::move_to(left, bottom), PathCommand::line_to(right, bottom),
                          PathCommand::line_to(right, top), PathCommand::line_to(left, top), PathCommand::close()},
                         color};
}

}  // namespace korvel
