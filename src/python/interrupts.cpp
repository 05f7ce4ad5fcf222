#include "python/interrupts.hpp"

namespace korvel::py_bind {

InterruptCheck signal_check() {
    return [] {
        if (PyGILState_Check()) {
            // Work that holds the lock lets other threads run for a moment at every check.
            { py::gil_scoped_release others_run; }
            return PyErr_CheckSignals() != 0;
        }
        py::gil_scoped_acquire held;
        return PyErr_CheckSignals() != 0;
    };
}

void raise_if_stopped(const InterruptPoller& poller) {
    if (poller.stop_requested()) throw py::error_already_set();
}

}  // namespace korvel::py_bind
