#pragma once
// Refusing work whose memory cannot exist: sizes that follow from a user's count (segments,
// rows, cells) are checked before anything is built, so an impossible request fails at once
// with MemoryError instead of after gigabytes, or with an allocator's raw text.
#include <cstdint>
#include <string_view>

#include "engine/error.hpp"

namespace korvel {

// MemoryError "{field} needs {n} bytes, more memory than this process can use" when `count`
// items of `item_bytes` each do not fit below the process's memory ceiling.
Status check_allocation(std::string_view field, double count, std::uint64_t item_bytes);

}  // namespace korvel
