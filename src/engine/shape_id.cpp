/*
 * Hands out increasing shape ids from one atomic counter shared across the process.
 */
#include "engine/shape_id.hpp"

#include <atomic>

namespace korvel {

namespace {
std::atomic<std::uint64_t> next_shape_id{1};
}

std::uint64_t take_shape_id() { return next_shape_id.fetch_add(1, std::memory_order_relaxed); }

}  // namespace korvel
