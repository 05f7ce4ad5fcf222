/*
 * Runs latex and then dvisvgm for one formula inside a fresh directory under the temporary root.
 * The directory is named with the process id and the time, so directories left by dead processes
 * can be recognised; these are removed once per root per process, before the first run there. Each
 * tool goes through run_tool with the gathered environment plus TEXMFOUTPUT, and the time limit.
 * tool_time_limit and temp_root are read on the caller's side and carried in the TexToolRun, and a
 * failed run's message comes from tool_failure_detail.
 */
#include "typeset/tex_run.hpp"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <set>

#include "engine/messages.hpp"
#include "engine/utf8.hpp"
#include "os/environment.hpp"
#include "os/files.hpp"
#include "os/stale_entries.hpp"
#include "typeset/tex_log.hpp"
#include "typeset/tex_tools.hpp"
#include "typeset/utf8_file.hpp"

namespace korvel {
namespace {

// An hour: far beyond any formula, and a run that hangs still ends.
constexpr double kLongestTimeLimit = 3600.0;

constexpr std::string_view kDirectoryPrefix = "korvel-tex-";
constexpr std::size_t kUniqueCharacters = 6;  // what mkdtemp puts in place of XXXXXX

// Nanoseconds since the Unix epoch, 0 if the clock reads earlier.
unsigned long long unix_nanos() {
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch).count();
    // A clock before the epoch gives 0, so the name still has a digit field that
    // tex_directory_owner accepts.
    return nanos > 0 ? static_cast<unsigned long long>(nanos) : 0;
}

std::unexpected<TexError> io_failure(std::string text) { return tex_failure(TexError::Kind::Io, std::move(text)); }

// Runs one tool in the working directory; an unsuccessful run becomes `failure`.
TexResult<void> run_in(const std::filesystem::path& work, const std::filesystem::path& program,
                       std::vector<std::string> arguments, const TexToolRun& run, const std::atomic<bool>* cancelled,
                       TexError::Kind failure) {
    // TEXMFOUTPUT is added per run because the working directory only exists once run_tex_tools
    // has made it.
    auto ran = typeset::run_tool({.program = program,
                                  .arguments = std::move(arguments),
                                  .working_directory = work,
                                  .environment = run_environment(run.environment, work),
                                  .time_limit = run.time_limit.seconds,
                                  .cancelled = cancelled});
    // Failing to start the tool or read its output is Io; only a run that ended unsuccessfully
    // carries `failure`.
    if (!ran) return io_failure(std::move(ran.error()));
    if (ran->success) return {};
    return tex_failure(failure, tool_failure_detail(*ran, run.time_limit));
}

// Working directories left by killed processes are cleared the first time this process
// typesets under `root`.
void clear_stale_directories_once(const std::filesystem::path& root) {
    // These statics are shared by all threads. The lock is held through the removal, so concurrent
    // first runs under one root clear it once, and the later ones wait until that is done.
    static std::mutex lock;
    static std::set<std::filesystem::path> cleared;
    const std::lock_guard<std::mutex> guard(lock);
    // insert(...).second is true only for a root not seen before in this process.
    if (cleared.insert(root).second) remove_stale_tex_directories(root);
}

}  // namespace

std::string tex_document(std::string_view formula) {
    // The empty page styles keep a page number out of the typeset output.
    std::string document =
        "\\documentclass{article}\n"
        "\\usepackage{amsmath}\n"
        "\\pagestyle{empty}\n"
        "\\begin{document}\n"
        "\\thispagestyle{empty}\n"
        "$";
    // The formula goes verbatim into inline math mode.
    document += formula;
    document += "$\n\\end{document}\n";
    return document;
}

TexResult<ToolTimeLimit> tool_time_limit() {
    const std::optional<std::string> text = korvel_setting("KORVEL_TEX_TIMEOUT");
    // Unset gives the 30-second default from ToolTimeLimit.
    if (!text) return ToolTimeLimit{};
    double seconds = 0.0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), seconds);
    // from_chars rejects leading white space, and the end check rejects trailing text such as
    // "10s". The negated range test also rejects a parsed NaN, which fails every comparison.
    if (error != std::errc() || end != text->data() + text->size() || !(seconds > 0.0 && seconds <= kLongestTimeLimit)) {
        return tex_failure(TexError::Kind::InvalidOption,
                           invalid_setting("KORVEL_TEX_TIMEOUT", "a number of seconds > 0 and <= 3600", *text));
    }
    // The text is kept as written, so "2.5" later reads "timed out after 2.5 s".
    return ToolTimeLimit{std::chrono::duration<double>(seconds), *text};
}

std::filesystem::path temp_root() {
    const char* dir = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    return (dir != nullptr && *dir != '\0') ? std::filesystem::path(dir) : std::filesystem::path("/tmp");
}

std::optional<pid_t> tex_directory_owner(std::string_view name) {
    // For example, "korvel-tex-42-7-abcdef" gives pid 42.
    if (!name.starts_with(kDirectoryPrefix)) return std::nullopt;
    name.remove_prefix(kDirectoryPrefix.size());
    // "<pid>-<nanoseconds>-<6 characters>"
    const std::size_t first = name.find('-');
    // The second dash is searched for only after a first one is found; npos carries through
    // otherwise.
    const std::size_t second = first == std::string_view::npos ? first : name.find('-', first + 1);
    // Exactly six characters must follow the second dash; their content is not checked.
    if (second == std::string_view::npos || name.size() - second - 1 != kUniqueCharacters) return std::nullopt;
    const auto digits = [](std::string_view text) {
        return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
    };
    const std::string_view pid_text = name.substr(0, first);
    // Both numeric fields must be non-empty and all digits, so a sign or a space rejects the name.
    if (!digits(pid_text) || !digits(name.substr(first + 1, second - first - 1))) return std::nullopt;
    int pid = 0;
    const auto [end, error] = std::from_chars(pid_text.data(), pid_text.data() + pid_text.size(), pid);
    // A pid too large for int makes from_chars fail, and 0 is rejected.
    if (error != std::errc() || pid <= 0) return std::nullopt;
    return static_cast<pid_t>(pid);
}

void remove_stale_tex_directories(const std::filesystem::path& root) {
    remove_stale_entries(root, EntryType::Directory, tex_directory_owner);
}

TexResult<std::string> run_tex_tools(const TexToolRun& run, const std::atomic<bool>* cancelled) {
    clear_stale_directories_once(run.temp_root);
    // The prefix follows the layout tex_directory_owner parses; its trailing dash precedes the
    // unique characters.
    const std::string prefix = std::string(kDirectoryPrefix) + std::to_string(::getpid()) + "-" +
                               std::to_string(unix_nanos()) + "-";
    auto dir = TempDir::create(run.temp_root, prefix);
    if (!dir) return io_failure(std::move(dir.error()));
    const std::filesystem::path& work = dir->path();
    const std::string tex_file = (work / "formula.tex").string();
    const std::string dvi_file = (work / "formula.dvi").string();
    const std::string svg_file = (work / "formula.svg").string();

    auto written = write_file(tex_file, tex_document(run.content));
    if (!written) return io_failure(std::move(written.error()));
    // nonstopmode with halt-on-error makes latex stop at the first error instead of waiting for
    // terminal input; the output directory keeps formula.dvi inside `work`.
    auto ran = run_in(work, run.latex,
                      {"-interaction=nonstopmode", "-halt-on-error", "-output-directory", work.string(), tex_file}, run,
                      cancelled, TexError::Kind::LatexFailed);
    // dvisvgm never runs after latex has failed.
    if (!ran) return std::unexpected(std::move(ran.error()));
    // --no-fonts draws glyphs as paths instead of font references, and --exact-bbox sizes the
    // picture to the glyph shapes.
    ran = run_in(work, run.dvisvgm, {"--no-fonts=1", "--exact-bbox", "--output=" + svg_file, dvi_file}, run, cancelled,
                 TexError::Kind::DvisvgmFailed);
    if (!ran) return std::unexpected(std::move(ran.error()));
    // An SVG that is not valid UTF-8 becomes an Io failure.
    auto svg = typeset::read_utf8_file(svg_file);
    if (!svg) return io_failure(std::move(svg.error()));
    return std::move(*svg);
}

std::string tool_failure_detail(const typeset::ToolRun& run, const ToolTimeLimit& limit) {
    // Any ending but a normal exit, cancellation included, is reported as the time limit.
    if (run.ending != typeset::ToolRun::Ending::Exited) return "timed out after " + limit.text + " s";
    const std::string error = utf8_lossy(run.standard_error);
    const std::string_view trimmed = trim_unicode_whitespace(error);
    if (!trimmed.empty()) return std::string(trimmed);
    // TeX writes its errors to standard output, so that is searched when standard error is blank;
    // the result may still be empty.
    return tex_error_lines(utf8_lossy(run.standard_output));
}

}  // namespace korvel
