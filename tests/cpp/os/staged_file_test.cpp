/*
 * Tests the staged-file layer: the naming scheme for partial files, writing through a StagedFile,
 * and replace_file. A staged file is named after its target, the writer's pid and an eight-digit
 * lowercase hex token. Only a commit swaps it into the target's place. Dropping it uncommitted
 * removes it, and replacing a target also clears stale staged files of that same target whose
 * writers have ended.
 */
#include "os/staged_file.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <vector>

#include "os/os_test_support.hpp"

namespace korvel {
namespace {

namespace fs = std::filesystem;

using test::finished_process;

// Each test works in its own scratch directory `dir`, and `entries()` lists what is left there.
class StagedFiles : public test::InScratchDirectory {
protected:
    // The temporary stream is closed at the end of the statement, so a `read` right after sees the
    // content.
    void write(const std::string& name, const std::string& content) const { std::ofstream(dir / name) << content; }
    std::string read(const std::string& name) const {
        std::ifstream in(dir / name);
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }
};

// Views the string's bytes without copying, so `text` must outlive the span.
std::span<const std::uint8_t> bytes_of(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(StagedName, NamesTheTargetAndTheWriterAndIsRecognisedOnlyForItsTarget) {
    // The pid stays decimal, and the token is padded to eight hex digits: 0xbeef gives 0000beef.
    EXPECT_EQ(staged_name("out.mp4", 4711, 0xbeef), ".out.mp4.4711.0000beef.part");
    struct Case {
        std::string_view file;
        std::string_view target;
        std::optional<pid_t> owner;
    };
    const Case cases[] = {
        {".out.mp4.4711.0000beef.part", "out.mp4", 4711},
        {".x%d.png.12.abcdef01.part", "x%d.png", 12},
        {".out.mp4.4711.0000beef.part", "out.mp", std::nullopt},   // another target's
        {".out.mp4.4711.0000beef.part", "ut.mp4", std::nullopt},
        {".out.mp4.4711.0000beef.tmp", "out.mp4", std::nullopt},
        {"out.mp4.4711.0000beef.part", "out.mp4", std::nullopt},
        {".out.mp4.4711.0000BEEF.part", "out.mp4", std::nullopt},  // not our hex digits
        {".out.mp4.4711.beef.part", "out.mp4", std::nullopt},
        {".out.mp4.47x1.0000beef.part", "out.mp4", std::nullopt},
        {".out.mp4.0.0000beef.part", "out.mp4", std::nullopt},
        {".out.mp4.-3.0000beef.part", "out.mp4", std::nullopt},
        {".out.mp4..0000beef.part", "out.mp4", std::nullopt},
        {".out.mp4.part", "out.mp4", std::nullopt},
    };
    // Ownership needs an exact match. Cases with the wrong target, uppercase or short hex, a zero,
    // negative or empty pid, another suffix or no leading dot all yield nullopt.
    for (const Case& c : cases) EXPECT_EQ(staged_owner(c.file, c.target), c.owner) << c.file << " for " << c.target;
}

TEST_F(StagedFiles, CommitReplacesTheTargetWhole) {
    write("out.bin", "older content");
    auto staged = StagedFile::create(dir / "out.bin");
    ASSERT_TRUE(staged) << staged.error();
    EXPECT_TRUE(staged->path().is_absolute());
    // The staged file sits beside the target and carries this process's pid.
    EXPECT_EQ(staged_owner(staged->path().filename().string(), "out.bin"), ::getpid());
    ASSERT_TRUE(staged->write(bytes_of("new")));
    EXPECT_EQ(read("out.bin"), "older content") << "the target changes only at the commit";
    ASSERT_TRUE(staged->commit());
    EXPECT_EQ(read("out.bin"), "new");
    // The commit leaves no staged file behind.
    EXPECT_EQ(entries(), std::vector<std::string>{"out.bin"});
}

TEST_F(StagedFiles, AnUncommittedFileGoesAndTheTargetStays) {
    write("out.bin", "older content");
    {
        auto staged = StagedFile::create(dir / "out.bin");
        ASSERT_TRUE(staged);
        ASSERT_TRUE(staged->write(bytes_of("half of it")));
    }
    // Destroying the StagedFile without a commit removes its file.
    EXPECT_EQ(read("out.bin"), "older content");
    EXPECT_EQ(entries(), std::vector<std::string>{"out.bin"});
}

TEST_F(StagedFiles, ADirectoryOrANulByteIsRefusedBeforeAnythingIsWritten) {
    fs::create_directory(dir / "clip.mp4");
    const auto directory = StagedFile::create(dir / "clip.mp4");
    ASSERT_FALSE(directory);
    EXPECT_EQ(directory.error(), os_error_text(EISDIR));
    // A nine-byte name with a NUL inside cannot reach the OS intact, so it fails with EINVAL.
    const auto cut = StagedFile::create(dir / std::string("cut\0short", 9));
    ASSERT_FALSE(cut);
    EXPECT_EQ(cut.error(), os_error_text(EINVAL));
    const OsStatus missing = replace_file(dir / "missing" / "x", bytes_of("x"));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), os_error_text(ENOENT));
    // The path exists but is a device, so it is refused with its own message.
    const auto device = StagedFile::create("/dev/null");
    ASSERT_FALSE(device);
    EXPECT_EQ(device.error(), "not a regular file");
    // None of the refused calls left a staged file.
    EXPECT_EQ(entries(), std::vector<std::string>{"clip.mp4"});
}

TEST_F(StagedFiles, ThroughALinkTheFileItNamesIsReplacedAndTheLinkStays) {
    fs::create_directory(dir / "videos");
    write("videos/real.mp4", "older content");
    // The link's relative target resolves against `dir`.
    fs::create_symlink("videos/real.mp4", dir / "link.mp4");
    ASSERT_TRUE(replace_file(dir / "link.mp4", bytes_of("new")));
    EXPECT_TRUE(fs::is_symlink(dir / "link.mp4"));
    EXPECT_EQ(read("videos/real.mp4"), "new");
    EXPECT_EQ(entries(), (std::vector<std::string>{"link.mp4", "videos"}));
}

TEST_F(StagedFiles, StaleFilesOfDeadWritersOfTheSameTargetAreCleared) {
    const pid_t dead = finished_process();
    const std::string stale = staged_name("out.mp4", dead, 1);
    // The parent process is running while the test runs, so its file must stay.
    const std::string live = staged_name("out.mp4", ::getppid(), 2);       // a running writer's
    const std::string other_target = staged_name("out.mp", dead, 3);
    // The token here is "1", not eight hex digits, so it does not parse as a staged name and is
    // kept.
    const std::string look_alike = "." + std::string("out.mp4.") + std::to_string(dead) + ".1.part";
    for (const std::string& name : {stale, live, other_target, look_alike}) write(name, "partial");
    ASSERT_TRUE(replace_file(dir / "out.mp4", bytes_of("video")));
    std::vector<std::string> expected{"out.mp4", live, other_target, look_alike};
    std::ranges::sort(expected);
    // Only `stale` is removed: its target matches and its pid belongs to a process that has ended.
    EXPECT_EQ(entries(), expected);
}

}  // namespace
}  // namespace korvel
