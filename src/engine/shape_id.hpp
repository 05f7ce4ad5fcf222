#pragma once
#include <cstdint>

namespace korvel {

// Takes the next id from the process-wide counter (starts at 1). Call only once a
// construction has succeeded: a failed construction takes no id.
std::uint64_t take_shape_id();

}  // namespace korvel
