/*
 * Tests the single-formula TeX path: tex_outline checks its input, looks the formula up in the
 * cache, and on a miss runs latex and then dvisvgm in a fresh temporary directory, stores the SVG
 * and turns it into an outline, or into a placeholder from stub_outline when the options allow it.
 * PipelineSandbox supplies bin, temp and cache directories and a log, and scripts written into bin
 * under the tools' names record command lines, environment and working directory, or force
 * failures and hangs. Further tests cover the document text, the time-limit and cache-directory
 * settings read from the environment, tool lookup order, placeholder geometry, and removal of
 * working directories left by dead processes.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "engine/messages.hpp"
#include "typeset/svg_outline.hpp"
#include "typeset/tex_cache.hpp"
#include "typeset/tex_pipeline.hpp"
#include "typeset/tex_tools.hpp"
#include "tex_test_support.hpp"

namespace korvel {
namespace {

namespace fs = std::filesystem;
using test::EnvOverride;
using test::entries_in;
using test::kStrict;
using test::kStubbing;
using test::outcome;
using test::PipelineSandbox;
using test::ScratchDir;
using test::write_script;


// The formula goes between dollars unchanged, surrounding spaces kept, inside a fixed article
// document that loads amsmath and uses the empty page style.
TEST(TexPipeline, Document) {
    EXPECT_EQ(tex_document(" x^2 "),
              "\\documentclass{article}\n\\usepackage{amsmath}\n\\pagestyle{empty}\n\\begin{document}\n"
              "\\thispagestyle{empty}\n$ x^2 $\n\\end{document}\n");
}

TEST(TexPipeline, RunsTheToolsWithTheirExactCommandLines) {
    PipelineSandbox box;
    const std::string svg = test::fixture("dvisvgm_x.svg");
    // These tools log their invocations in the layout checked below and produce svg.
    box.install_recording_tools(svg);
    const auto result = tex_outline(" x ", kWhite, kStrict, 0.0f, 0.0f, 1.0f);
    ASSERT_TRUE(result) << display_text(result.error());
    // Typesetting must give the same commands as reading the fixture directly at the same place
    // with font size 1, centered.
    const auto direct = svg_outline(svg, kWhite, {0.0f, 0.0f, 1.0f, 1.0f, Anchor::Center, Align::Center});
    EXPECT_EQ(test::describe(result->commands), test::describe(direct->commands));

    // The log names the temporary directory, which must be gone now.
    const std::string log = test::read_text(box.log);
    // The working directory is read from the "cwd <dir> <mode>" line.
    const std::size_t cwd_at = log.find("cwd ") + 4;
    const std::string work = log.substr(cwd_at, log.find(' ', cwd_at) - cwd_at);
    // Working directories are named korvel-tex-<pid>-<nanoseconds>-<six characters> inside the
    // sandbox's temp directory.
    const std::string prefix = (box.temp / ("korvel-tex-" + std::to_string(::getpid()) + "-")).string();
    ASSERT_EQ(work.rfind(prefix, 0), 0u) << work;
    // Length check: the prefix, the digits up to the next '-', then that '-' and six characters; a
    // 19-digit nanosecond part gives prefix length + 19 + 7.
    EXPECT_EQ(work.size(), prefix.size() + std::string(work.substr(prefix.size())).find('-') + 7);  // nanos, "-", 6 random
    const std::string bin = box.bin.string();
    // Both tools get absolute paths, the directory has mode 700, and PATH is latex's directory,
    // dvisvgm's directory, then the inherited PATH, which here are all bin.
    EXPECT_EQ(log, "latex -interaction=nonstopmode -halt-on-error -output-directory " + work + " " + work +
                       "/formula.tex\n"
                       "cwd " + work + " 700\n"
                       "PATH " + bin + ":" + bin + ":" + bin + "\n"
                       "dvisvgm --no-fonts=1 --exact-bbox --output=" + work + "/formula.svg " + work + "/formula.dvi\n");
    // The latex script saved the .tex file it was given; it must be exactly tex_document's text.
    EXPECT_EQ(test::read_text(box.scratch.path() / "document"), tex_document(" x "));
    EXPECT_EQ(entries_in(box.temp), 0u);

    // The SVG went to the cache under the formula's key, with no staging file left over.
    const std::optional<fs::path> entry = cache_path(" x ");
    ASSERT_TRUE(entry);
    EXPECT_EQ(test::read_text(*entry), svg);
    EXPECT_EQ(entries_in(box.cache), 1u);
}

TEST(TexPipeline, FailuresLeaveNoTemporaryDirectory) {
    const std::string svg = test::fixture("dvisvgm_x.svg");
    const std::string stub = test::describe(stub_outline("ab", kWhite, Anchor::Center, Align::Center, 0, 0, 1).commands);
    // Each case runs in a fresh sandbox, strict and with stubbing. Stderr is preferred when it has
    // text, trimmed; with blank stderr, the error lines are taken from stdout; bad bytes become
    // U+FFFD. Failures that are not a tool's own exit (no execute bit, no SVG written, SVG
    // rejected) are never stubbed.
    const struct {
        std::string_view name;
        std::string latex;
        std::string dvisvgm;
        bool latex_executable;
        std::string strict;     // the strict outcome
        bool stub_on_failure;   // whether allow_stub turns it into the placeholder
        bool cached = false;    // the SVG is stored before the reader sees it
    } cases[] = {
        {"latex fails", "printf '  \\n Undefined control sequence.\\n\\n' >&2; echo noise; exit 1", "exit 0", true,
         "error: latex failed: Undefined control sequence.", true},
        {"latex silent", "exit 3", "exit 0", true, "error: latex failed: ", true},
        {"latex error on stdout only",
         "printf '%s\\n' 'This is TeX' '! Undefined control sequence.' '<recently read> \\x' '' 'l.6 $\\x' ''; "
         "printf ' \\n\\t' >&2; exit 1",
         "exit 0", true, "error: latex failed: ! Undefined control sequence.\nl.6 $\\x", true},
        {"stderr before stdout", "echo '! On stdout.'; echo 'On stderr.' >&2; exit 1", "exit 0", true,
         "error: latex failed: On stderr.", true},
        {"dvisvgm error on stdout only", "touch formula.dvi", "echo '! No page.'; exit 1", true,
         "error: dvisvgm failed: ! No page.", true},
        {"latex killed", "kill -9 $$", "exit 0", true, "error: latex failed: ", true},
        {"undecodable stderr", "printf 'bad \\377 byte' >&2; exit 1", "exit 0", true,
         "error: latex failed: bad \xEF\xBF\xBD byte", true},
        {"dvisvgm fails", "touch formula.dvi", "echo 'ERROR: no page' >&2; exit 1", true,
         "error: dvisvgm failed: ERROR: no page", true},
        {"latex not executable", "exit 0", "exit 0", false, "error: Permission denied", false},
        {"no svg written", "exit 0", "exit 0", true, "error: No such file or directory", false},
        {"svg rejected", "exit 0", "for a in \"$@\"; do case \"$a\" in --output=*) echo '<svg/>' > \"${a#--output=}\";; esac; done",
         true, "error: failed to parse SVG: missing viewBox attribute", false, true},
    };
    for (const auto& c : cases) {
        for (const bool allow_stub : {false, true}) {
            PipelineSandbox box;
            write_script(box.bin / "latex", c.latex);
            write_script(box.bin / "dvisvgm", c.dvisvgm);
            // Read and write bits only, so starting it fails with Permission denied, which is
            // reported as it stands.
            if (!c.latex_executable) fs::permissions(box.bin / "latex", fs::perms::owner_read | fs::perms::owner_write);
            const auto result = tex_outline("a b", kWhite, allow_stub ? kStubbing : kStrict, 0, 0, 1);
            // The placeholder for "a b" equals that for "ab", since StubGeometry shows whitespace
            // is not counted as glyphs.
            EXPECT_EQ(outcome(result), allow_stub && c.stub_on_failure ? stub : c.strict) << c.name;
            EXPECT_EQ(entries_in(box.temp), 0u) << c.name;
            // Only "svg rejected" leaves an entry, because the SVG is stored before it is parsed.
            EXPECT_EQ(entries_in(box.cache), c.cached ? 1u : 0u) << c.name;
        }
    }
}

// The recorded value of each of TeX's file access settings, in both tools' runs.
TEST(TexPipeline, ToolsRunWithFileAccessClosed) {
    PipelineSandbox box;
    // Settings of the host that would reopen access, in general or for one program.
    EnvOverride host{{"openin_any", "a"},      {"openin_any_latex", "a"},     {"openout_any.dvisvgm", "a"},
                     {"shell_escape", "t"},    {"shell_escape_commands", "ls"}, {"TEXMFOUTPUT", "/"},
                     {"TEXMFOUTPUT_latex", "/"}};
    // Each tool appends its access variables after its own name; LC_ALL=C fixes the sort order so
    // the expected text is stable.
    const std::string record = "env | grep -E '^(openin|openout|shell_escape|TEXMFOUTPUT)' | LC_ALL=C sort >> '" +
                               box.log.string() + "'\n";
    write_script(box.bin / "latex", "echo latex >> '" + box.log.string() + "'\n" + record + "touch formula.dvi\n");
    write_script(box.bin / "dvisvgm", "echo dvisvgm >> '" + box.log.string() + "'\n" + record + "cp '" +
                                          (box.scratch.path() / "out.svg").string() + "' formula.svg\n");
    test::write_text(box.scratch.path() / "out.svg", test::fixture("dvisvgm_x.svg"));
    const auto result = tex_outline("x", kWhite, kStrict, 0, 0, 1);
    ASSERT_TRUE(result) << display_text(result.error());

    const std::string log = test::read_text(box.log);
    // The working directory is taken from the first TEXMFOUTPUT line.
    const std::size_t at = log.find("TEXMFOUTPUT=") + 12;
    const std::string work = log.substr(at, log.find('\n', at) - at);
    EXPECT_EQ(work.rfind((box.temp / "korvel-tex-").string(), 0), 0u) << work;
    // Whatever the host set, both tools see only these four: TEXMFOUTPUT at the working directory,
    // openin_any and openout_any at p, shell escape off; the host's per-program forms such as
    // openin_any_latex are gone.
    const std::string settings = "TEXMFOUTPUT=" + work + "\nopenin_any=p\nopenout_any=p\nshell_escape=f\n";
    EXPECT_EQ(log, "latex\n" + settings + "dvisvgm\n" + settings);
}

// Unset, empty or blank means 30 s; otherwise the whole trimmed text must be a finite number in
// (0, 3600], and text keeps the trimmed spelling, e.g. "2 \n" gives 2 and "2", "1e1" gives 10 and
// "1e1". Units, hex, two numbers, inf, nan and out-of-range values are refused.
TEST(TexPipeline, TimeLimitSetting) {
    const struct {
        std::optional<std::string> value;
        double seconds;  // 0: refused
        std::string text;
    } cases[] = {
        {std::nullopt, 30, "30"}, {"", 30, "30"},         {" \t", 30, "30"},   {"2", 2, "2"},
        {" 2", 2, "2"},           {"2 \n", 2, "2"},       {"0.25", 0.25, "0.25"}, {"1e1", 10, "1e1"},
        {"3600", 3600, "3600"},   {"3600.5", 0, ""},      {"1e300", 0, ""},     {"0", 0, ""},
        {"-1", 0, ""},            {"abc", 0, ""},         {"inf", 0, ""},       {"nan", 0, ""},
        {"1e999", 0, ""},         {"2s", 0, ""},          {"0x10", 0, ""},      {"1 2", 0, ""},
    };
    for (const auto& c : cases) {
        // nullopt unsets the variable for the scope; the error below quotes the text untrimmed.
        EnvOverride env{{"KORVEL_TEX_TIMEOUT", c.value}};
        const auto limit = tool_time_limit();
        if (c.seconds == 0) {
            // Every refused case has a value, so *c.value is defined here.
            ASSERT_FALSE(limit) << *c.value;
            EXPECT_EQ(display_text(limit.error()),
                      "invalid TeX option: KORVEL_TEX_TIMEOUT must be a number of seconds > 0 and <= 3600, not \"" +
                          *c.value + "\"");
            continue;
        }
        ASSERT_TRUE(limit) << c.value.value_or("unset");
        EXPECT_EQ(limit->seconds.count(), c.seconds);
        EXPECT_EQ(limit->text, c.text);
    }
}

// The setting is only read when a tool must run: a bad value fails even with stubbing allowed, yet
// a cache hit ignores it.
TEST(TexPipeline, TimeLimitIsReadOnlyWhenToolsRun) {
    PipelineSandbox box;
    box.install_recording_tools(test::fixture("dvisvgm_x.svg"));
    {
        EnvOverride env{{"KORVEL_TEX_TIMEOUT", "soon"}};
        // Refused even where a failing tool would give the placeholder.
        EXPECT_EQ(outcome(tex_outline("x", kWhite, kStubbing, 0, 0, 1)),
                  "error: invalid TeX option: KORVEL_TEX_TIMEOUT must be a number of seconds > 0 and <= 3600, not "
                  "\"soon\"");
        EXPECT_EQ(entries_in(box.temp), 0u);
    }
    EXPECT_TRUE(tex_outline("x", kWhite, kStrict, 0, 0, 1));  // typeset and cached
    EnvOverride env{{"KORVEL_TEX_TIMEOUT", "soon"}};
    EXPECT_TRUE(tex_outline("x", kWhite, kStrict, 0, 0, 1));  // a cache hit
}

// True once the process is gone or has exited (a zombie waiting for its new parent).
bool ended(pid_t pid) {
    for (int tries = 0; tries < 500; ++tries) {
        const std::string stat = test::read_text("/proc/" + std::to_string(pid) + "/stat");
        if (stat.empty() || stat.substr(stat.rfind(')') + 2, 1) == "Z") return true;
        ::usleep(10'000);
    }
    return false;
}

TEST(TexPipeline, RunsOverTheTimeLimitAreKilledWithTheirChildren) {
    const std::string stub = test::describe(stub_outline("x", kWhite, Anchor::Center, Align::Center, 0, 0, 1).commands);
    for (const std::string tool : {"latex", "dvisvgm"}) {
        for (const bool allow_stub : {false, true}) {
            PipelineSandbox box;
            // A half-second limit; each tool in turn gets the hang, the other is made to succeed.
            EnvOverride limit{{"KORVEL_TEX_TIMEOUT", "0.5"}};
            const fs::path pids = box.scratch.path() / "pids";
            // The tool starts a program of its own that would hold its output pipes open.
            const std::string hang = "sleep 30 &\necho $! >> '" + pids.string() + "'\necho $$ >> '" +
                                     pids.string() + "'\nsleep 30\n";
            write_script(box.bin / "latex", tool == "latex" ? hang : "touch formula.dvi");
            write_script(box.bin / "dvisvgm", tool == "dvisvgm" ? hang : "exit 0");
            const auto result = tex_outline("x", kWhite, allow_stub ? kStubbing : kStrict, 0, 0, 1);
            // The timeout message names the tool and the limit as written, "0.5".
            EXPECT_EQ(outcome(result), allow_stub ? stub : "error: " + tool + " failed: timed out after 0.5 s");
            EXPECT_EQ(entries_in(box.temp), 0u);
            EXPECT_EQ(entries_in(box.cache), 0u);
            EXPECT_TRUE(test::no_children_left());
            std::istringstream started(test::read_text(pids));
            int count = 0;
            // Both the script and its background sleep must end: the kill must reach the child
            // that holds the pipes, not only the tool itself, and exactly those two pids were
            // recorded.
            for (pid_t pid; started >> pid; ++count) EXPECT_TRUE(ended(pid)) << tool << " " << pid;
            EXPECT_EQ(count, 2);
        }
    }
}

TEST(TexPipeline, MissingTools) {
    PipelineSandbox box;
    if (box.texlive_present()) GTEST_SKIP() << "a TeX Live installation under /usr/local/texlive is always found";
    const std::string not_found =
        "error: required external tool not found in PATH, KORVEL_TEX_BIN, or common TeX Live directories: ";
    // latex is looked up first, so with neither tool present the error names latex; once latex
    // exists it names dvisvgm.
    EXPECT_EQ(outcome(tex_outline("x", kWhite, kStrict, 0, 0, 1)), not_found + "latex");
    write_script(box.bin / "latex", "exit 0");
    EXPECT_EQ(outcome(tex_outline("x", kWhite, kStrict, 0, 0, 1)), not_found + "dvisvgm");
    fs::remove(box.bin / "latex");
    // With no tools at all, stubbing still gives the placeholder in the requested colour, place
    // and size.
    const auto stub = tex_outline("x", kRed, kStubbing, 0.5f, 0, 0.2f);
    ASSERT_TRUE(stub);
    EXPECT_EQ(test::describe(stub->commands),
              test::describe(stub_outline("x", kRed, Anchor::Center, Align::Center, 0.5f, 0, 0.2f).commands));
    EXPECT_EQ(stub->color.g, 0.0f);
    EXPECT_EQ(entries_in(box.temp), 0u);
}

// Input errors come before any tool lookup: whitespace including U+2003 counts as empty, emptiness
// is reported before bad sizes, font_size is checked before size, and an infinite size is refused.
TEST(TexPipeline, InputChecksComeFirst) {
    PipelineSandbox box;
    const struct {
        std::string_view content;
        float font_size;
        float size;
        std::string_view expected;
    } cases[] = {
        {" \t\u2003", 1, 1, "error: TeX content must not be empty"},
        {"", -1, -1, "error: TeX content must not be empty"},
        {"x", 0, -1, "error: invalid TeX option: font_size must be > 0 (got 0)"},
        {"x", 1, 0, "error: invalid TeX option: size must be > 0 (got 0)"},
        {"x", 1, std::numeric_limits<float>::infinity(), "error: invalid TeX option: size must be > 0 (got inf)"},
    };
    for (const auto& c : cases) {
        const TexOptions options{c.font_size, Anchor::Center, Align::Center, true};
        EXPECT_EQ(outcome(tex_outline(c.content, kWhite, options, 0, 0, c.size)), c.expected);
    }
}

// With the entry written by hand and no tools in bin, the result must match svg_outline with the
// given font size 2, anchor and alignment.
TEST(TexPipeline, CacheHitNeedsNoTools) {
    PipelineSandbox box;
    const std::string svg = test::fixture("dvisvgm_integral.svg");
    test::write_text(*cache_path("x"), svg);
    const TexOptions options{2.0f, Anchor::TopLeft, Align::Right, false};
    const auto result = tex_outline("x", kRed, options, 0.5f, -0.5f, 0.1f);
    ASSERT_TRUE(result) << display_text(result.error());
    const auto direct = svg_outline(svg, kRed, {0.5f, -0.5f, 0.1f, 2.0f, Anchor::TopLeft, Align::Right});
    EXPECT_EQ(test::describe(result->commands), test::describe(direct->commands));

    // The formula is hashed untrimmed: " x" is another entry, and a miss here.
    EXPECT_NE(cache_path(" x"), cache_path("x"));
    EXPECT_FALSE(tex_outline(" x", kRed, options, 0, 0, 1));

}

TEST(TexPipeline, ADamagedCacheEntryIsRemovedWithAWarningAndTypesetAgain) {
    PipelineSandbox box;
    const std::string svg = test::fixture("dvisvgm_integral.svg");
    box.install_recording_tools(svg);
    const std::string typeset = outcome(svg_outline(svg, kRed, {0, 0, 1, 1, Anchor::Center, Align::Center}));
    // Empty, cut at 2000 bytes, cut at half, invalid UTF-8, and a complete file whose viewBox has
    // three numbers.
    const std::string damaged[] = {
        "",
        svg.substr(0, 2000),
        svg.substr(0, svg.size() / 2),
        "<svg viewBox='0 0 1 1'>\xFF</svg>",      // not UTF-8
        "<svg viewBox='0 0 1'><path d='M'/></svg>",  // whole, but not an SVG the reader takes
    };
    for (const std::string& content : damaged) {
        // Each damaged entry must give one warning naming its path, the freshly typeset result,
        // and a rewritten entry equal to the fixture.
        test::write_text(*cache_path("x"), content);
        ::testing::internal::CaptureStderr();
        const std::string result = outcome(tex_outline("x", kRed, kStrict, 0, 0, 1));
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "korvel: warning: the TeX cache entry " + korvel::quoted(cache_path("x")->string()) +
                      " was damaged; it is removed and the formula typeset again\n")
            << content.size() << " bytes";
        EXPECT_EQ(result, typeset) << content.size() << " bytes";
        EXPECT_EQ(test::read_text(*cache_path("x")), svg) << "rebuilt";
    }
    // A whole entry is used as it is, without a word.
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(outcome(tex_outline("x", kRed, kStrict, 0, 0, 1)), typeset);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// KORVEL_TEX_CACHE_DIR wins when not blank, trimmed but otherwise kept, trailing slash included;
// then XDG_CACHE_HOME/korvel/tex when not empty; then HOME/.cache/korvel/tex; with none set there
// is no directory.
TEST(TexPipeline, CacheDirectoryChoice) {
    const struct {
        std::optional<std::string> korvel, xdg, home;
        std::optional<std::string> expected;
    } cases[] = {
        {"/k/dir/", "/xdg", "/home/u", "/k/dir/"},
        {std::nullopt, "/xdg", "/home/u", "/xdg/korvel/tex"},
        {"", "/xdg", "/home/u", "/xdg/korvel/tex"},
        {" \t", "/xdg", "/home/u", "/xdg/korvel/tex"},
        {" /k dir \n", "/xdg", "/home/u", "/k dir"},
        {std::nullopt, std::nullopt, "/home/u", "/home/u/.cache/korvel/tex"},
        {std::nullopt, "", "/home/u", "/home/u/.cache/korvel/tex"},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EnvOverride env{{"KORVEL_TEX_CACHE_DIR", c.korvel}, {"XDG_CACHE_HOME", c.xdg}, {"HOME", c.home}};
        const auto dir = tex_cache_directory();
        EXPECT_EQ(dir ? std::optional<std::string>(dir->string()) : std::nullopt, c.expected);
    }
    EnvOverride env{{"KORVEL_TEX_CACHE_DIR", "/c"}};
    // Entries are named by a 16-hex-digit key of the formula's bytes plus .svg; the second key
    // keeps its leading zeros.
    EXPECT_EQ(cache_path("x"), fs::path("/c/93445b1bac23d7b7.svg"));
    EXPECT_EQ(cache_path("\xC3\xA9"), fs::path("/c/00aebed6411a5a0b.svg"));  // zero-padded to 16 digits
}

// PATH is searched before KORVEL_TEX_BIN; directories named like the tool and empty PATH entries
// are skipped, and a file without an execute bit is still found.
TEST(TexPipeline, FindToolOrder) {
    ScratchDir scratch;
    const fs::path a = scratch.subdir("a"), b = scratch.subdir("b"), c = scratch.subdir("c");
    fs::create_directory(a / "latex");  // a directory is not a tool
    test::write_text(b / "latex", "");  // found without an execute bit
    test::write_text(c / "latex", "");
    test::write_text(c / "dvisvgm", "");
    {
        EnvOverride env{{"PATH", a.string() + "::" + b.string()}, {"KORVEL_TEX_BIN", c.string()}};
        EXPECT_EQ(find_tool("latex"), b / "latex");
        EXPECT_EQ(find_tool("dvisvgm"), c / "dvisvgm");
    }
    {
        EnvOverride env{{"PATH", a.string()}, {"KORVEL_TEX_BIN", c.string()}};
        EXPECT_EQ(find_tool("latex"), c / "latex");
        // The search path is latex's directory, dvisvgm's directory, then PATH; a directory
        // containing ':' cannot be listed in it, so the result is nullopt.
        EXPECT_EQ(tool_search_path(c / "latex", b / "dvisvgm"), c.string() + ":" + b.string() + ":" + a.string());
        EXPECT_EQ(tool_search_path(fs::path("/odd:dir/latex"), b / "dvisvgm"), std::nullopt);
    }
    {
        EnvOverride env{{"PATH", std::nullopt}, {"KORVEL_TEX_BIN", std::nullopt}};
        // With PATH unset, only the two tool directories remain.
        EXPECT_EQ(tool_search_path(c / "latex", b / "dvisvgm"), c.string() + ":" + b.string());
    }
}

// The placeholder is four points plus a fifth command with tag 4; its width is 0.55 × height per
// non-whitespace glyph, e.g. " a\tb c " at height 0.1 gives 3 × 0.055 = 0.165. A centre anchor
// shifts it down by half the height, and left by half, none or all of the width for Center, Left
// or Right alignment; BottomLeft and TopRight put that corner at the point whatever the alignment.
TEST(TexPipeline, StubGeometry) {
    const struct {
        Anchor origin;
        Align align;
        float left, bottom;
    } cases[] = {
        {Anchor::Center, Align::Center, 1.0f - 0.0825f, 2.0f - 0.05f},
        {Anchor::Center, Align::Left, 1.0f, 2.0f - 0.05f},
        {Anchor::Center, Align::Right, 1.0f - 0.165f, 2.0f - 0.05f},
        {Anchor::BottomLeft, Align::Right, 1.0f, 2.0f},
        {Anchor::TopRight, Align::Left, 1.0f - 0.165f, 2.0f - 0.1f},
    };
    for (const auto& c : cases) {
        const prim::Outline stub = stub_outline(" a\tb c ", kRed, c.origin, c.align, 1.0f, 2.0f, 0.1f);
        ASSERT_EQ(stub.commands.size(), 5u);
        EXPECT_EQ(stub.commands[4].tag, 4u);
        EXPECT_NEAR(stub.commands[0].v[0], c.left, 1e-6);
        EXPECT_NEAR(stub.commands[0].v[1], c.bottom, 1e-6);
        EXPECT_NEAR(stub.commands[2].v[0] - stub.commands[0].v[0], 0.165f, 1e-6);  // 3 glyphs x 0.55 x 0.1
        EXPECT_NEAR(stub.commands[2].v[1] - stub.commands[0].v[1], 0.1f, 1e-6);
        EXPECT_EQ(stub.color.r, 1.0f);
    }
    // Width limits: at least half the height (also for blank text), at most six heights.
    const auto width = [](std::string_view text, float height) {
        const prim::Outline stub = stub_outline(text, kRed, Anchor::Center, Align::Center, 0, 0, height);
        return stub.commands[1].v[0] - stub.commands[0].v[0];
    };
    // Empty text is as wide as one glyph, 40 glyphs would be 22 wide but are capped at 6, and a
    // height of 0 is raised to 0.0001.
    EXPECT_FLOAT_EQ(width("", 1.0f), 0.55f);
    EXPECT_FLOAT_EQ(width(std::string(40, 'x'), 1.0f), 6.0f);
    EXPECT_FLOAT_EQ(width("x", 0.0f), 0.55f * 0.0001f);
}

// The real tools, when this machine has them.
TEST(TexPipeline, TypesetsWithLatexAndDvisvgm) {
    if (!find_tool("latex") || !find_tool("dvisvgm")) GTEST_SKIP() << "latex or dvisvgm is not installed";
    ScratchDir scratch;
    const fs::path temp = scratch.subdir("tmp");
    const fs::path cache = scratch.subdir("cache");
    // A private temp and cache directory, so the entry counts below are exact.
    EnvOverride env{{"TMPDIR", temp.string()}, {"KORVEL_TEX_CACHE_DIR", cache.string()}};

    const std::string formula = "\\frac{1}{2} + \\sqrt{x} + \\sum_{k=1}^n k";
    const auto result = tex_outline(formula, kWhite, kStrict, 0, 0, 1);
    ASSERT_TRUE(result) << display_text(result.error());
    EXPECT_GT(result->commands.size(), 10u);
    EXPECT_EQ(entries_in(temp), 0u);
    const std::optional<fs::path> entry = cache_path(formula);
    ASSERT_TRUE(entry && fs::is_regular_file(*entry));

    // latex writes its errors to standard output; files outside its directory are closed to it.
    const struct {
        std::string formula;
        std::string error;
    } failures[] = {
        {"\\undefinedcommand", "latex failed: ! Undefined control sequence.\nl.6 $\\undefinedcommand"},
        {"\\frac{1}{", "latex failed: ! File ended while scanning use of \\frac ."},
        {"\\input{/etc/hostname}",
         "latex failed: " + find_tool("latex")->string() + ": Not reading from /etc/hostname (openin_any = p)."},
    };
    // Failures leave no working directory and add no entry; the cache keeps only the successful
    // formula.
    for (const auto& f : failures) {
        const auto failed = tex_outline(f.formula, kWhite, kStrict, 0, 0, 1);
        ASSERT_FALSE(failed);
        std::string text = display_text(failed.error());
        if (f.formula.starts_with("\\input")) text.erase(text.find('\n'));  // said once per lookup tried
        EXPECT_EQ(text, f.error);
        EXPECT_EQ(entries_in(temp), 0u);
        EXPECT_EQ(entries_in(cache), 1u);
    }

    // The second run is served from the cache, with no tool reachable.
    EnvOverride no_tools{{"PATH", scratch.subdir("empty").string()}, {"KORVEL_TEX_BIN", std::nullopt}};
    // The earlier run's entry serves this one, and the outline must be unchanged.
    const auto again = tex_outline(formula, kWhite, kStrict, 0, 0, 1);
    ASSERT_TRUE(again);
    EXPECT_EQ(test::describe(again->commands), test::describe(result->commands));
}

// An owner pid is read only from exactly korvel-tex-<positive pid>-<digits>-<six characters>;
// remove_stale_tex_directories then deletes directories whose owner is not running, keeping live
// owners' directories, malformed names and plain files.
TEST(TexPipeline, WorkingDirectoriesOfDeadProcessesAreRecognisedAndRemoved) {
    EXPECT_EQ(tex_directory_owner("korvel-tex-4711-1765000000000000000-aB3xYz"), 4711);
    for (const char* other : {"korvel-tex-4711-17650-aB3xY", "korvel-tex-4711-17650-aB3xYz1", "korvel-tex--1-abcdef",
                              "korvel-tex-47a1-1-abcdef", "korvel-tex-4711-1x-abcdef", "korvel-video-4711-1-abcdef",
                              "korvel-tex-0-1-abcdef", "xkorvel-tex-4711-1-abcdef"}) {
        EXPECT_EQ(tex_directory_owner(other), std::nullopt) << other;
    }
    ScratchDir root;
    // A child that has exited and been reaped supplies a pid with no running process behind it.
    const pid_t dead = [] {
        const pid_t pid = ::fork();
        if (pid == 0) ::_exit(0);
        ::waitpid(pid, nullptr, 0);
        return pid;
    }();
    const std::string stale = "korvel-tex-" + std::to_string(dead) + "-1-abcdef";
    const std::string live = "korvel-tex-" + std::to_string(::getpid()) + "-1-abcdef";
    const std::string look_alike = "korvel-tex-" + std::to_string(dead) + "-1-abc";
    const std::string file = "korvel-tex-" + std::to_string(dead) + "-2-abcdef";
    for (const std::string& name : {stale, live, look_alike}) test::write_text(root.subdir(name) / "formula.tex", "x");
    test::write_text(root.path() / file, "not a directory");
    remove_stale_tex_directories(root.path());
    EXPECT_FALSE(fs::exists(root.path() / stale));
    for (const std::string& name : {live, look_alike, file}) EXPECT_TRUE(fs::exists(root.path() / name)) << name;
}

}  // namespace
}  // namespace korvel
