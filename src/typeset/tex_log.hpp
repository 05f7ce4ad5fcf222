#pragma once
// Reading TeX's own account of an error from what it writes to its standard output.
#include <string>
#include <string_view>

namespace korvel {

// The first line that starts with "!" and the first "l.<number>" context line after it, joined
// by a line feed and trimmed; only the "!" line when no context line follows; empty without
// a "!" line.
std::string tex_error_lines(std::string_view output);

}  // namespace korvel
