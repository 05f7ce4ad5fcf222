#pragma once
// Stand-in TeX tools and the sandbox a pipeline run gets in the TeX tests.
#include <filesystem>
#include <optional>
#include <string>

#include "typeset/tex_pipeline.hpp"
#include "typeset/tex_tools.hpp"
#include "typeset_test_support.hpp"

namespace korvel::test {

namespace fs = std::filesystem;

inline constexpr TexOptions kStrict{1.0f, Anchor::Center, Align::Center, false};
inline constexpr TexOptions kStubbing{1.0f, Anchor::Center, Align::Center, true};

// The outline as text, or the error's display text.
inline std::string outcome(const TexResult<prim::Outline>& result) {
    return result ? describe(result->commands) : "error: " + display_text(result.error());
}

// A stand-in tool; it keeps the PATH it was given in $child_path and then can find the usual
// commands.
inline void write_script(const fs::path& path, const std::string& body) {
    test::write_text(path, "#!/bin/sh\nchild_path=$PATH\nPATH=$PATH:/usr/bin:/bin\n" + body);
    fs::permissions(path, fs::perms::owner_all);
}

// The formula of the document in the working directory, inside its dollar signs.
inline constexpr const char* kFormulaLine = "$(sed -n 6p formula.tex)";

inline std::size_t entries_in(const fs::path& dir) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) ++count;
    return count;
}

// The environment of one pipeline run: private temporary and cache directories, a bin
// directory for stand-in tools, and a PATH that holds only that bin directory.
struct PipelineSandbox {
    ScratchDir scratch;
    fs::path temp = scratch.subdir("tmp");
    fs::path cache = scratch.subdir("cache");
    fs::path bin = scratch.subdir("bin");
    fs::path log = scratch.path() / "log";
    EnvOverride env{{"TMPDIR", temp.string()},
                    {"KORVEL_TEX_CACHE_DIR", cache.string()},
                    {"KORVEL_TEX_BIN", std::nullopt},
                    {"KORVEL_TEX_TIMEOUT", std::nullopt},
                    {"PATH", bin.string()}};

    bool texlive_present() const { return find_tool("latex") && find_tool("latex")->parent_path() != bin; }

    // A latex that records its arguments, working directory, its mode and PATH, and keeps the
    // document; and a dvisvgm that records its arguments and writes the given SVG.
    void install_recording_tools(const std::string& svg) {
        test::write_text(scratch.path() / "out.svg", svg);
        write_script(bin / "latex", "echo \"latex $*\" >> '" + log.string() + "'\n" +
                                         "echo \"cwd $(pwd) $(stat -c %a .)\" >> '" + log.string() + "'\n" +
                                         "echo \"PATH $child_path\" >> '" + log.string() + "'\n" + "cp formula.tex '" +
                                         (scratch.path() / "document").string() + "'\ntouch formula.dvi\n");
        write_script(bin / "dvisvgm", "echo \"dvisvgm $*\" >> '" + log.string() +
                                          "'\nfor a in \"$@\"; do case \"$a\" in --output=*) out=\"${a#--output=}\";; "
                                          "esac; done\ncp '" +
                                          (scratch.path() / "out.svg").string() + "' \"$out\"\n");
    }
};

}  // namespace korvel::test
