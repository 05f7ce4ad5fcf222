#pragma once
// Long native work under Python: pending signal handlers run about every 50 ms, so Ctrl-C (or
// any handler that raises) ends the work and its exception reaches the script.
#include <pybind11/pybind11.h>

#include <type_traits>

#include "os/interrupt.hpp"

namespace korvel::py_bind {

namespace py = pybind11;

// Runs pending signal handlers, taking the interpreter lock for the moment it needs it, so it
// serves work that holds the lock (which then lets other threads run for a moment) and work
// that released it. True when a handler raised; the exception stays set for the caller to throw.
InterruptCheck signal_check();

// Raises the handler's exception when the poller stopped for one.
void raise_if_stopped(const InterruptPoller& poller);

// Runs work(poller) with the interpreter lock released, so other Python threads run meanwhile;
// the work must touch no Python object. Raises the handler's exception if the work stopped.
template <class Work>
auto run_without_lock(Work&& work) {
    InterruptPoller poller(signal_check());
    if constexpr (std::is_void_v<std::invoke_result_t<Work&, InterruptPoller&>>) {
        {
            py::gil_scoped_release released;
            work(poller);
        }
        raise_if_stopped(poller);
    } else {
        auto result = [&] {
            py::gil_scoped_release released;
            return work(poller);
        }();
        raise_if_stopped(poller);
        return result;
    }
}

}  // namespace korvel::py_bind
