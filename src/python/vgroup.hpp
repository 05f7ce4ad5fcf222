#pragma once
// VGroup: an ordered group of any objects, with layout methods that return new pieces.
#include <pybind11/pybind11.h>

#include <vector>

namespace korvel::py_bind {

namespace py = pybind11;

struct PyVGroup {
    py::list items;
    int running = 0;  // methods in progress; `add` is refused meanwhile
};

// The group's pieces: nested groups flattened in place, composite members expanded (with
// their stable piece ids), anything else as is.
std::vector<py::object> flatten_group(const PyVGroup& group, int depth = 0);

void bind_vgroup(py::module_& m);

}  // namespace korvel::py_bind
