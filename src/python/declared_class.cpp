/*
 * Out-of-line converters for the list fields of declared classes. Each accepts only a list or
 * tuple, replaces whatever the output held, and converts the items one at a time, so an error in
 * any item names the whole argument.
 */
#include "python/declared_class.hpp"

namespace korvel::py_bind::declared {

namespace {

bool is_list_or_tuple(py::handle v) { return PyList_Check(v.ptr()) || PyTuple_Check(v.ptr()); }

// The items of a list or tuple, each converted to T.
template <class T>
void convert_items(std::vector<T>& out, py::handle v, const char* name, const char* expected) {
    if (!is_list_or_tuple(v)) wrong_type(name, expected, v);
    out.clear();
    // Items are appended with emplace_back as the sequence is iterated, so the vector holds
    // exactly the items converted.
    out.reserve(static_cast<std::size_t>(PyObject_Length(v.ptr())));
    for (py::handle item : py::reinterpret_borrow<py::sequence>(v)) convert(out.emplace_back(), item, name);
}

}  // namespace

void convert(std::vector<float>& out, py::handle v, const char* name) { convert_items(out, v, name, "a list of float"); }

void convert(std::vector<std::string>& out, py::handle v, const char* name) {
    convert_items(out, v, name, "a list of str");
}

void convert(std::vector<std::vector<std::string>>& out, py::handle v, const char* name) {
    constexpr const char* expected = "a list of lists of str";
    if (!is_list_or_tuple(v)) wrong_type(name, expected, v);
    out.clear();
    // Each row must itself be a list or tuple; a bad row reports the same expected text as a bad
    // outer value, "a list of lists of str".
    for (py::handle row : py::reinterpret_borrow<py::sequence>(v)) convert_items(out.emplace_back(), row, name, expected);
}

}  // namespace korvel::py_bind::declared
