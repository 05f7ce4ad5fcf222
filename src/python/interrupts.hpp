#pragma once
// Long native work under Python: pending signal handlers run about every 50 ms, so Ctrl-C (or
// any handler that raises) ends the work and its exception reaches the script.
#include <pybind11/pybind11.h>

#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

#include "os/interrupt.hpp"

namespace korvel::py_bind {

namespace py = pybind11;

// Runs pending signal handlers, taking the interpreter lock for the moment it needs it, so it
// serves work that holds the lock (which then lets other threads run for a moment) and work
// that released it. True when a handler raised; the exception stays set for the caller to throw.
InterruptCheck signal_check();

// Raises the handler's exception when the poller stopped for one.
void raise_if_stopped(const InterruptPoller& poller);

// Frees `value` on a thread of its own, so that an interrupt's exception does not wait for it:
// millions of pieces take hundreds of milliseconds to free. `value` must hold no Python object.
// Freed here when no thread can start.
template <class T>
void free_elsewhere(T&& value) {
    try {
        std::thread([gone = std::forward<T>(value)] {}).detach();
    } catch (const std::system_error&) {
    }
}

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
        if (poller.stop_requested()) free_elsewhere(std::move(result));
        raise_if_stopped(poller);
        return result;
    }
}

}  // namespace korvel::py_bind
