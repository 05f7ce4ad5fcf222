#include "python/declared_class.hpp"

namespace korvel::py_bind::declared {

void convert(std::vector<std::vector<std::string>>& out, py::handle v, const char* name) {
    constexpr const char* expected = "a list of lists of str";
    if (!PyList_Check(v.ptr()) && !PyTuple_Check(v.ptr())) wrong_type(name, expected, v);
    out.clear();
    for (py::handle row : py::reinterpret_borrow<py::sequence>(v)) {
        if (!PyList_Check(row.ptr()) && !PyTuple_Check(row.ptr())) wrong_type(name, expected, row);
        std::vector<std::string>& texts = out.emplace_back();
        for (py::handle entry : py::reinterpret_borrow<py::sequence>(row)) texts.push_back(to_text(entry, name));
    }
}

}  // namespace korvel::py_bind::declared
