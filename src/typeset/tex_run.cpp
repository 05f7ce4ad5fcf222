#include "typeset/tex_run.hpp"

#include <unistd.h>

#include <charconv>
#include <cstdlib>

#include "engine/messages.hpp"
#include "engine/utf8.hpp"
#include "os/environment.hpp"
#include "typeset/os_files.hpp"
#include "typeset/tex_log.hpp"
#include "typeset/tex_tools.hpp"

namespace korvel {
namespace {

// An hour: far beyond any formula, and a run that hangs still ends.
constexpr double kLongestTimeLimit = 3600.0;

std::unexpected<TexError> io_failure(std::string text) { return tex_failure(TexError::Kind::Io, std::move(text)); }

// Runs one tool in the working directory; an unsuccessful run becomes `failure`.
TexResult<void> run_in(const std::filesystem::path& work, const std::filesystem::path& program,
                       std::vector<std::string> arguments, const TexToolRun& run, const std::atomic<bool>* cancelled,
                       TexError::Kind failure) {
    auto ran = typeset::run_tool({.program = program,
                                  .arguments = std::move(arguments),
                                  .working_directory = work,
                                  .environment = run_environment(run.environment, work),
                                  .time_limit = run.time_limit.seconds,
                                  .cancelled = cancelled});
    if (!ran) return io_failure(std::move(ran.error()));
    if (ran->success) return {};
    return tex_failure(failure, tool_failure_detail(*ran, run.time_limit));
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

TexResult<ToolTimeLimit> tool_time_limit() {
    const std::optional<std::string> text = korvel_setting("KORVEL_TEX_TIMEOUT");
    if (!text) return ToolTimeLimit{};
    double seconds = 0.0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), seconds);
    if (error != std::errc() || end != text->data() + text->size() || !(seconds > 0.0 && seconds <= kLongestTimeLimit)) {
        return tex_failure(TexError::Kind::InvalidOption,
                           invalid_setting("KORVEL_TEX_TIMEOUT", "a number of seconds > 0 and <= 3600", *text));
    }
    return ToolTimeLimit{std::chrono::duration<double>(seconds), *text};
}

std::filesystem::path temp_root() {
    const char* dir = std::getenv("TMPDIR");
    return (dir != nullptr && *dir != '\0') ? std::filesystem::path(dir) : std::filesystem::path("/tmp");
}

TexResult<std::string> run_tex_tools(const TexToolRun& run, const std::atomic<bool>* cancelled) {
    const std::string prefix =
        "korvel-tex-" + std::to_string(::getpid()) + "-" + std::to_string(typeset::unix_nanos()) + "-";
    auto dir = typeset::TempDir::create(run.temp_root, prefix);
    if (!dir) return io_failure(std::move(dir.error()));
    const std::filesystem::path& work = dir->path();
    const std::string tex_file = (work / "formula.tex").string();
    const std::string dvi_file = (work / "formula.dvi").string();
    const std::string svg_file = (work / "formula.svg").string();

    auto written = typeset::write_file(tex_file, tex_document(run.content));
    if (!written) return io_failure(std::move(written.error()));
    auto ran = run_in(work, run.latex,
                      {"-interaction=nonstopmode", "-halt-on-error", "-output-directory", work.string(), tex_file}, run,
                      cancelled, TexError::Kind::LatexFailed);
    if (!ran) return std::unexpected(std::move(ran.error()));
    ran = run_in(work, run.dvisvgm, {"--no-fonts=1", "--exact-bbox", "--output=" + svg_file, dvi_file}, run, cancelled,
                 TexError::Kind::DvisvgmFailed);
    if (!ran) return std::unexpected(std::move(ran.error()));
    auto svg = typeset::read_utf8_file(svg_file);
    if (!svg) return io_failure(std::move(svg.error()));
    return std::move(*svg);
}

std::string tool_failure_detail(const typeset::ToolRun& run, const ToolTimeLimit& limit) {
    if (run.ending != typeset::ToolRun::Ending::Exited) return "timed out after " + limit.text + " s";
    const std::string error = utf8_lossy(run.standard_error);
    const std::string_view trimmed = trim_unicode_whitespace(error);
    if (!trimmed.empty()) return std::string(trimmed);
    return tex_error_lines(utf8_lossy(run.standard_output));
}

}  // namespace korvel
