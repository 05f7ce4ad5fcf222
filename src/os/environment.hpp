#pragma once
// The one rule by which korvel reads its own environment variables (KORVEL_*): white space
// around a value is ignored, and a value that is then empty counts as unset.
#include <optional>
#include <string>
#include <string_view>

namespace korvel {

// The value of `name` by that rule; none when unset or blank.
std::optional<std::string> korvel_setting(const char* name);

// The text that ignoring surrounding white space leaves of `value` (the ASCII white space a
// shell line can carry: space, tab, line feed, vertical tab, form feed, carriage return).
std::string_view trim_setting(std::string_view value);

}  // namespace korvel
