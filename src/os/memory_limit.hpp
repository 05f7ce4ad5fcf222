#pragma once
// How much memory this process could ever hold, so that a request that cannot fit is refused
// before anything is built instead of failing gigabytes later.
#include <cstdint>

namespace korvel {

// The smaller of the machine's physical memory and this process's address-space and data
// limits, in bytes.
std::uint64_t memory_ceiling_bytes();

}  // namespace korvel
