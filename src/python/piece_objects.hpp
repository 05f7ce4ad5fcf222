#pragma once
// Composite pieces built in C++ become new Python primitives, each with a fresh shape id.
#include <pybind11/pybind11.h>

#include <cstddef>
#include <utility>
#include <vector>

#include "python/interrupts.hpp"
#include "shapes/piece.hpp"

namespace korvel::py_bind {

namespace py = pybind11;

// Raises the exception a signal handler left pending, which takes `built[:count]` along (as its
// attribute "_korvel_unfinished") and drops the rest of `built`.
[[noreturn]] void raise_keeping_unfinished(py::list& built, std::size_t count);

// A list of new objects, make(std::move(source)) building one from each source, with pending
// signal handlers run about every 50 ms. When one raises, its exception reaches the script at
// once: the objects built so far go with it and are freed when it is, and the sources on another
// thread, where freeing them first would delay it by about half the time spent building.
template <class T, class Make>
py::list object_list(std::vector<T>&& sources, Make&& make) {
    InterruptPoller poller(signal_check());
    py::list out(sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i) {
        if (poller.poll()) {
            free_elsewhere(std::move(sources));
            raise_keeping_unfinished(out, i);
        }
        out[i] = make(std::move(sources[i]));
    }
    return out;
}

py::object piece_object(shapes::Piece&& piece);
py::list piece_list(shapes::Pieces&& pieces);

}  // namespace korvel::py_bind
