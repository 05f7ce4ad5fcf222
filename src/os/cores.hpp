#pragma once
// How many programs this process can usefully run at once.

namespace korvel {

// The processors this process may run on (its affinity), at least 1.
unsigned available_cores();

}  // namespace korvel
