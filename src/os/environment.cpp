/*
 * Reads KORVEL_* settings by trimming ASCII white space from the raw value and treating a value
 * that is then blank as unset.
 */
#include "os/environment.hpp"

#include <cstdlib>

namespace korvel {

std::string_view trim_setting(std::string_view value) {
    constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
    const std::size_t first = value.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) return {};
    // The last non-space character always exists once `first` was found; for "  ab " first is 2
    // and last is 3, giving length 2 and "ab".
    return value.substr(first, value.find_last_not_of(kWhiteSpace) - first + 1);
}

std::optional<std::string> korvel_setting(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    const std::string_view trimmed = trim_setting(value);
    if (trimmed.empty()) return std::nullopt;
    return std::string(trimmed);
}

}  // namespace korvel
