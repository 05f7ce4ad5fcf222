/*
 * Takes the smallest of physical memory and the soft RLIMIT_AS and RLIMIT_DATA limits; any figure
 * that is unlimited or unreadable counts as the largest 64-bit value.
 */
#include "os/memory_limit.hpp"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <limits>

namespace korvel {

namespace {

std::uint64_t soft_limit(int resource) {
    rlimit limit{};
    if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return std::numeric_limits<std::uint64_t>::max();
    }
    return limit.rlim_cur;
}

std::uint64_t physical_bytes() {
    const long pages = ::sysconf(_SC_PHYS_PAGES), page = ::sysconf(_SC_PAGESIZE);
    // sysconf returns -1 when the figure is unknown, which must not become a huge unsigned
    // product.
    if (pages <= 0 || page <= 0) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page);
}

}  // namespace

std::uint64_t memory_ceiling_bytes() {
    return std::min({physical_bytes(), soft_limit(RLIMIT_AS), soft_limit(RLIMIT_DATA)});
}

}  // namespace korvel
