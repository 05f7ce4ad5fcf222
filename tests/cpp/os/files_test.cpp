/*
 * Exercises the file helpers inside a fresh scratch directory. write_file and read_file round-trip
 * exact bytes, and failures return the operating system's error text. TempDir owns a private
 * directory and removes it on destruction. remove_stale_entries deletes entries of one type whose
 * owner, as named by an EntryOwner callback, has ended.
 */
#include "os/files.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <vector>

#include "os/os_test_support.hpp"
#include "os/stale_entries.hpp"

namespace korvel {
namespace {

namespace fs = std::filesystem;

using WorkingFiles = test::InScratchDirectory;

TEST_F(WorkingFiles, WriteReplacesTheWholeContentAndReadReturnsItByteForByte) {
    const std::string first(200'000, 'x');  // more than one read's buffer
    const std::string second("a\0b", 3);
    ASSERT_TRUE(write_file(dir / "f", first));
    EXPECT_EQ(read_file(dir / "f"), first);
    // Writing a shorter content after a longer one checks that the file is cut to the new size,
    // and the NUL checks that nothing stops at a zero byte.
    ASSERT_TRUE(write_file(dir / "f", second));
    EXPECT_EQ(read_file(dir / "f"), second);
}

TEST_F(WorkingFiles, FailuresCarryTheOperatingSystemsText) {
    EXPECT_EQ(read_file(dir / "missing").error(), "No such file or directory");
    EXPECT_EQ(read_file(dir).error(), "Is a directory");
    EXPECT_EQ(write_file(dir / "missing/f", "x").error(), "No such file or directory");
    EXPECT_EQ(TempDir::create("/proc/self/no-such-parent", "x-").error(), "No such file or directory");
}

TEST_F(WorkingFiles, ATemporaryDirectoryIsPrivateAndGoesWithEverythingInItWhenItsOwnerGoes) {
    fs::path made;
    {
        // Neither parent nor child exists yet; create makes them.
        auto temp = TempDir::create(dir / "parent/child", "run-");
        ASSERT_TRUE(temp) << temp.error();
        made = temp->path();
        EXPECT_TRUE(made.is_absolute());
        EXPECT_EQ(made.parent_path(), dir / "parent/child");
        EXPECT_TRUE(made.filename().string().starts_with("run-"));
        struct stat info{};
        ASSERT_EQ(::stat(made.c_str(), &info), 0);
        // Only the owner can read, write or enter the directory.
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        std::ofstream(made / "inner") << "x";
        // Ownership moves into moved, which removes the directory and its inner file when the
        // scope ends.
        const TempDir moved(std::move(*temp));  // the moved-from owner removes nothing
    }
    EXPECT_FALSE(fs::exists(made));
    // Only the made directory goes; its parents stay.
    EXPECT_TRUE(fs::exists(dir / "parent/child"));
}

TEST_F(WorkingFiles, StaleEntriesAreThoseOfTheAskedTypeWhoseOwnerHasEnded) {
    // A pid that no process has, so names it owns are stale.
    const pid_t dead = test::finished_process();
    // "dead-*" names belong to the ended process, "live-*" to this one, others to no one.
    const EntryOwner owner = [dead](std::string_view name) -> std::optional<pid_t> {
        if (name.starts_with("dead-")) return dead;
        if (name.starts_with("live-")) return ::getpid();
        return std::nullopt;
    };
    fs::create_directories(dir / "dead-dir/inner");
    fs::create_directories(dir / "live-dir");
    fs::create_directories(dir / "other-dir");
    for (const char* name : {"dead-file", "live-file", "other-file", "elsewhere"}) std::ofstream(dir / name) << "x";
    fs::create_symlink(dir / "elsewhere", dir / "dead-link-to-file");
    fs::create_directory_symlink(dir / "other-dir", dir / "dead-link-to-dir");
    std::vector<std::string> left = entries();

    // Only dead-file goes. Live and unowned entries stay, and so do the dead-named symlinks, which
    // are removed neither as files nor as directories.
    remove_stale_entries(dir, EntryType::File, owner);
    std::erase(left, "dead-file");
    EXPECT_EQ(entries(), left);
    remove_stale_entries(dir, EntryType::Directory, owner);
    std::erase(left, "dead-dir");
    EXPECT_EQ(entries(), left);
    remove_stale_entries(dir / "missing", EntryType::File, owner);  // nothing to list: nothing happens
}

}  // namespace
}  // namespace korvel
