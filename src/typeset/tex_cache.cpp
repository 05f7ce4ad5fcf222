/*
 * Locates and maintains the on-disk cache of formula SVGs. The formula text is hashed together
 * with the cache generation into a key, and that key names a file in the cache directory. Entries
 * are checked for damage, removed when damaged, and written whole.
 */
#include "typeset/tex_cache.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>

#include "engine/messages.hpp"
#include "engine/utf8.hpp"
#include "os/environment.hpp"
#include "os/staged_file.hpp"
#include "typeset/siphash.hpp"

namespace korvel {
namespace {

// Names the document class, package and tool options, so a change of any starts a new generation.
constexpr std::string_view kCacheGeneration = "korvel-tex-v1:article-amsmath-dvisvgm-no-fonts-exact-bbox";

// XDG_CACHE_HOME and HOME, which are not ours: set and not empty, as they are.
std::optional<std::string> environment_value(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

}  // namespace

std::uint64_t tex_cache_key(std::string_view content) {
    std::string message(kCacheGeneration);
    // The 0xFF byte marks where the generation text ends and where the formula ends.
    message += '\xFF';
    message += content;
    message += '\xFF';
    return siphash13(0, 0, message);
}

std::optional<std::filesystem::path> tex_cache_directory() {
    // The directory sources are tried in a fixed order, and the first one that is set wins.
    if (auto dir = korvel_setting("KORVEL_TEX_CACHE_DIR")) return std::filesystem::path(*dir);
    if (auto dir = environment_value("XDG_CACHE_HOME")) return std::filesystem::path(*dir) / "korvel" / "tex";
    if (auto home = environment_value("HOME")) return std::filesystem::path(*home) / ".cache" / "korvel" / "tex";
    return std::nullopt;
}

std::optional<std::filesystem::path> cache_path(std::string_view content) {
    const std::optional<std::filesystem::path> directory = tex_cache_directory();
    if (!directory) return std::nullopt;
    char name[24];
    // The key is printed as 16 zero-padded lowercase hex digits, so 0x1f becomes
    // 000000000000001f.svg. Its 21 bytes, with the terminator, fit the 24-byte buffer.
    std::snprintf(name, sizeof name, "%016llx.svg", static_cast<unsigned long long>(tex_cache_key(content)));
    return *directory / name;
}

bool whole_cache_entry(std::string_view text) {
    return is_valid_utf8(text) && trim_unicode_whitespace(text).ends_with("</svg>");
}

// The message goes to standard error in a single write call so that it is not split among other
// output. A failure of either the write or the unlink is not reported.
void discard_damaged_entry(const std::filesystem::path& entry) {
    const std::string line = "korvel: warning: the TeX cache entry " + korvel::quoted(entry.string()) +
                             " was damaged; it is removed and the formula typeset again\n";
    (void)!::write(STDERR_FILENO, line.data(), line.size());  // one write: one whole line
    ::unlink(entry.c_str());
}

void store_cache_entry(const std::filesystem::path& entry, std::string_view svg) {
    static std::mutex store_lock;
    const std::lock_guard<std::mutex> guard(store_lock);
    std::error_code error;
    // The error_code form keeps a failure to create the directory from throwing; the write is
    // still attempted and its result dropped.
    std::filesystem::create_directories(entry.parent_path(), error);
    (void)replace_file(entry, {reinterpret_cast<const std::uint8_t*>(svg.data()), svg.size()});
}

}  // namespace korvel
