#pragma once
// The SVG path-data interpreter: the `d` attribute of a <path> element into path commands.
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "engine/shape_record.hpp"

namespace korvel {

// Commands in SVG user space for every path command letter except arcs, absolute and relative.
// Fails with the reader's message (for example "expected six numbers").
std::expected<std::vector<PathCommand>, std::string> parse_path_data(std::string_view d);

}  // namespace korvel
