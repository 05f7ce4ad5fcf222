/*
 * Shared helpers for the typesetting tests: whole files are read and written as raw bytes,
 * fixtures load by name from the typeset test data directory, ScratchDir gives each test its own
 * temporary directory and deletes the whole tree when it goes out of scope, and describe turns
 * path commands into short text so tests can compare outlines as strings.
 */
#pragma once
// Helpers shared by the typesetting tests: scratch directories and a readable text form of
// path commands.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/float_text.hpp"
#include "engine/shape_record.hpp"
#include "os/os_test_support.hpp"

namespace korvel::test {

inline std::string read_text(const std::filesystem::path& path) {
    // Binary mode keeps every byte as stored, so line endings in fixtures reach the tests
    // unchanged.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void write_text(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string fixture(const std::string& name) {
    return read_text(std::filesystem::path(KORVEL_TEST_DATA_DIR) / "typeset" / name);
}

// A fresh directory for one test, removed with everything in it afterwards.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvel-typeset-test-XXXXXX").string();
        // mkdtemp fills in the XXXXXX part in place, which is why it gets the writable buffer of a
        // local string rather than a temporary.
        path_ = ::mkdtemp(pattern.data());
    }
    ~ScratchDir() {
        // The error_code overload keeps the destructor from throwing when removal fails.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // Copying is deleted so that two objects never remove the same directory.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // create_directories is a no-op for a directory that already exists, so calling subdir twice
    // with one name returns the same path.
    std::filesystem::path subdir(const std::string& name) const {
        std::filesystem::create_directories(path_ / name);
        return path_ / name;
    }

private:
    std::filesystem::path path_;
};

// "M0,0 L1,0 Q1,1 2,0 C... Z": one word per command, for readable comparisons.
inline std::string describe(const std::vector<PathCommand>& commands) {
    // Both tables are indexed by the tag, and kPoints gives how many x,y pairs that command reads
    // from v; for example, tag 2 prints "Q" and then the pairs v[0],v[1] and v[2],v[3]. Any tag
    // above 4 prints a lone "?" so that it never indexes past either table.
    static constexpr const char* kLetters = "MLQCZ";
    static constexpr int kPoints[] = {1, 1, 2, 3, 0};
    std::string text;
    for (const PathCommand& c : commands) {
        if (!text.empty()) text += ' ';
        if (c.tag > 4) {
            text += '?';
            continue;
        }
        text += kLetters[c.tag];
        for (int i = 0; i < kPoints[c.tag]; ++i) {
            if (i > 0) text += ' ';
            text += shortest_float_text(c.v[2 * i]) + "," + shortest_float_text(c.v[2 * i + 1]);
        }
    }
    return text;
}

}  // namespace korvel::test
