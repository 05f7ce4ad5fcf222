#pragma once
// Direction names of group layout ("RIGHT", "UR", " down ", ...): trimmed, ASCII upper-cased.
#include <string_view>

#include "engine/error.hpp"

namespace korvel::shapes {

struct Direction {
    int dx = 0;
    int dy = 0;
};

// An unknown name is a ValueError that shows the normalised name in double quotes.
Result<Direction> parse_direction(std::string_view name);

}  // namespace korvel::shapes
