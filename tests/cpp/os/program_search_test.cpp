/*
 * Checks find_on_search_path against a scratch tree whose four directories each hold a tool entry
 * of a different kind. The search takes the first executable regular file in PATH order and treats
 * an empty PATH entry as the working directory. It falls back to a system default when PATH is
 * unset.
 */
#include "os/program_search.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "os/os_test_support.hpp"

namespace korvel {
namespace {

namespace fs = std::filesystem;
using test::EnvOverride;

class ProgramSearch : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "korvel-search-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
        // a/tool is not executable, b/tool is a directory, c/tool and d/tool are programs.
        file("a/tool", fs::perms::owner_read | fs::perms::owner_write);
        fs::create_directories(root_ / "b/tool");
        file("c/tool", fs::perms::owner_all);
        file("d/tool", fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(root_); }

    void file(const std::string& name, fs::perms perms) {
        fs::create_directories((root_ / name).parent_path());
        std::ofstream(root_ / name) << "#!/bin/sh\n";
        fs::permissions(root_ / name, perms);
    }
    // Joins the named directories under root_ with ':' as PATH expects.
    std::string dirs(std::initializer_list<const char*> names) const {
        std::string joined;
        for (const char* name : names) joined += (joined.empty() ? "" : ":") + (root_ / name).string();
        return joined;
    }

    fs::path root_;
};

TEST_F(ProgramSearch, TakesTheFirstExecutableFileInPathOrder) {
    struct Case {
        std::string path;
        std::optional<fs::path> found;
    };
    // Non-executable a/tool and directory b/tool are skipped; a missing directory or an empty PATH
    // finds nothing.
    const Case cases[] = {
        {dirs({"a", "b", "c", "d"}), root_ / "c/tool"},
        {dirs({"d", "c"}), root_ / "d/tool"},
        {dirs({"a", "b"}), std::nullopt},
        {dirs({"missing"}), std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EnvOverride path({{"PATH", c.path}});
        EXPECT_EQ(find_on_search_path("tool"), c.found) << c.path;
    }
}

TEST_F(ProgramSearch, AnEmptyEntryIsTheWorkingDirectory) {
    const fs::path before = fs::current_path();
    fs::current_path(root_ / "d");
    {
        EnvOverride path({{"PATH", dirs({"a"}) + ":"}});
        // The trailing ':' adds an empty entry, found relative as ./tool because the working
        // directory is d.
        EXPECT_EQ(find_on_search_path("tool"), fs::path("./tool"));
    }
    // Restores the working directory so later tests start where they expect.
    fs::current_path(before);
}

TEST_F(ProgramSearch, WithoutPathSearchesTheSystemDefault) {
    EnvOverride path({{"PATH", std::nullopt}});
    EXPECT_EQ(find_on_search_path("sh"), fs::path("/bin/sh"));
    EXPECT_EQ(find_on_search_path("no-such-program-here"), std::nullopt);
}

}  // namespace
}  // namespace korvel
