/*
 * Multiplies count by item size in double, so huge counts give a large value rather than wrapping.
 * When the product reaches the process's memory ceiling, it returns a memory error naming the
 * field and the byte count.
 */
#include "engine/allocation.hpp"

#include <cstdio>
#include <string>

#include "os/memory_limit.hpp"

namespace korvel {

Status check_allocation(std::string_view field, double count, std::uint64_t item_bytes) {
    const double bytes = count * static_cast<double>(item_bytes);
    if (bytes < static_cast<double>(memory_ceiling_bytes())) return {};
    char needed[32];
    std::snprintf(needed, sizeof needed, "%.0f", bytes);
    return fail(ErrorKind::Memory,
                std::string(field) + " needs " + needed + " bytes, more memory than this process can use");
}

}  // namespace korvel
