#pragma once
// The disk cache of dvisvgm output: one SVG file per formula, named by a 64-bit hash.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace korvel {

// SipHash-1-3 with an all-zero key over the cache generation text, 0xFF, the formula's bytes
// (untrimmed) and 0xFF.
std::uint64_t tex_cache_key(std::string_view content);

// KORVEL_TEX_CACHE_DIR (white space around it ignored), else $XDG_CACHE_HOME/korvel/tex, else $HOME/.cache/korvel/tex;
// none when none of them is set (an empty value counts as unset).
std::optional<std::filesystem::path> tex_cache_directory();

// "<directory>/<key as 16 lowercase hex digits>.svg".
std::optional<std::filesystem::path> cache_path(std::string_view content);

// Whether an entry's text can be a whole SVG as dvisvgm writes it: valid UTF-8 that ends (but
// for white space) with the root's closing tag, so that an entry cut short or emptied is caught.
bool whole_cache_entry(std::string_view text);

// Removes a damaged entry, saying so in one line on standard error (naming the file), so that
// the formula is typeset again instead of failing the same way each time.
void discard_damaged_entry(const std::filesystem::path& entry);

// Writes the entry through a staged file renamed into place, so a reader never sees half an
// entry. Stores in this process are serialized; failures are ignored.
void store_cache_entry(const std::filesystem::path& entry, std::string_view svg);

}  // namespace korvel
