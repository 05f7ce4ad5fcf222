#pragma once
// Stable piece ids: the i-th piece of a composite object always receives the i-th id of
// the object's id cache, so the scene recognises the same piece across pieces() calls.
#include <pybind11/pybind11.h>

#include <cstdint>
#include <vector>

namespace korvel::py_bind {

namespace py = pybind11;

std::vector<std::uint64_t> stable_piece_ids(py::handle source, std::size_t n);

// Gives the objects in `pieces` the cached ids of `source`; returns `pieces` itself.
py::object stabilize_pieces(py::handle source, py::object pieces);
// The same step, returning the items it iterated (so a one-shot iterator is read once).
std::vector<py::object> stabilized_items(py::handle source, py::handle pieces);

void bind_stabilize_pieces(py::module_& m);

}  // namespace korvel::py_bind
