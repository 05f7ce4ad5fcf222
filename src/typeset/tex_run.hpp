#pragma once
// The tool runs of one formula: the LaTeX document, latex then dvisvgm in a private temporary
// directory, each within a time limit, and what a failed run reports.
#include <atomic>
#include <chrono>
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "typeset/tex_error.hpp"
#include "typeset/tool_process.hpp"

namespace korvel {

// The LaTeX document written for a formula (inserted untrimmed between the dollar signs).
std::string tex_document(std::string_view formula);

// How long each tool run may take, and that limit as the user wrote it, for the message.
struct ToolTimeLimit {
    std::chrono::duration<double> seconds{30.0};
    std::string text = "30";
    bool operator==(const ToolTimeLimit&) const = default;
};

// KORVEL_TEX_TIMEOUT, a number of seconds > 0 and at most an hour; 30 when unset or blank. Any
// other value is an InvalidOption naming the variable, the value and what is accepted.
TexResult<ToolTimeLimit> tool_time_limit();

// Everything the runs for one formula need, gathered on the calling thread: a run reads no
// environment variable of ours, so it may happen on another thread.
struct TexToolRun {
    std::string content;
    std::filesystem::path latex;
    std::filesystem::path dvisvgm;
    std::vector<std::string> environment;  // the tools' environment, but for TEXMFOUTPUT
    std::filesystem::path temp_root;       // where the temporary directory goes
    ToolTimeLimit time_limit;
    bool operator==(const TexToolRun&) const = default;
};

// The temporary directory's parent: TMPDIR, else "/tmp".
std::filesystem::path temp_root();

// The process id in the name of a working directory, "korvel-tex-<pid>-<nanoseconds>-<6 characters>";
// none for any other name.
std::optional<pid_t> tex_directory_owner(std::string_view name);

// Removes the working directories under `root` that processes no longer running left behind
// (killed before they could clean up): only our own user's directories named as ours.
void remove_stale_tex_directories(const std::filesystem::path& root);

// latex then dvisvgm in a temporary directory that is gone when this returns; the result is the
// SVG text. A failed tool is LatexFailed or DvisvgmFailed with tool_failure_detail; `cancelled`
// (set from another thread) stops the run early, with a failure its owner no longer wants.
TexResult<std::string> run_tex_tools(const TexToolRun& run, const std::atomic<bool>* cancelled = nullptr);

// Why a tool run failed: "timed out after {limit} s" for one stopped early; else its standard error, decoded (invalid
// UTF-8 replaced) and trimmed; when that is empty, TeX's own error lines from its standard output.
std::string tool_failure_detail(const typeset::ToolRun& run, const ToolTimeLimit& limit);

}  // namespace korvel
