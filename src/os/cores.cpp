/*
 * Counts the processors in this process's affinity mask, or the hardware thread count when the
 * mask cannot be read, never below 1.
 */
#include "os/cores.hpp"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace korvel {

unsigned available_cores() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) return std::max(CPU_COUNT(&allowed), 1);
    return std::max(std::thread::hardware_concurrency(), 1u);
}

}  // namespace korvel
