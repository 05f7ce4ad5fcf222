/*
 * Gives a composite's pieces the same shape ids at every call. The ids live on the source object
 * as a list of ints under kCacheAttribute. stable_piece_ids reads that list, extends it with fresh
 * ids when more are wanted, stores it back and returns the first n. stabilized_items then assigns
 * them in order to the pieces, or to the shape inside a layered pair.
 */
#include "python/pieces.hpp"

#include "engine/shape_id.hpp"
#include "python/convert.hpp"
#include "python/extract.hpp"
#include "python/primitives.hpp"

namespace korvel::py_bind {

namespace {

constexpr const char* kCacheAttribute = "__korvel_piece_ids__";

[[noreturn]] void bad_cache() {
    raise(Error{ErrorKind::Value, "stable composite piece id cache must contain unsigned integer ids"});
}

std::vector<std::uint64_t> read_cache(py::handle source) {
    PyObject* cache = PyObject_GetAttrString(source.ptr(), kCacheAttribute);
    if (!cache) {
        // Only a missing attribute means there is no cache yet; any other error from the lookup
        // reaches the script.
        if (!PyErr_ExceptionMatches(PyExc_AttributeError)) throw py::error_already_set();
        PyErr_Clear();
        return {};
    }
    py::object owned = py::reinterpret_steal<py::object>(cache);
    // A str is a sequence but not a cache, so it is refused before being read item by item.
    if (PyUnicode_Check(cache) || !PySequence_Check(cache)) bad_cache();
    const Py_ssize_t size = PySequence_Size(cache);
    if (size < 0) throw py::error_already_set();
    std::vector<std::uint64_t> ids;
    ids.reserve(static_cast<std::size_t>(size));
    for (Py_ssize_t i = 0; i < size; ++i) {
        py::object item = py::reinterpret_steal<py::object>(PySequence_GetItem(cache, i));
        if (!item) throw py::error_already_set();
        if (!PyLong_Check(item.ptr())) bad_cache();
        const unsigned long long id = PyLong_AsUnsignedLongLong(item.ptr());
        // A result of -1 with an error set marks a negative or too-large int, which is reported as
        // a bad cache rather than as an overflow.
        if (id == static_cast<unsigned long long>(-1) && PyErr_Occurred()) {
            PyErr_Clear();
            bad_cache();
        }
        ids.push_back(id);
    }
    return ids;
}

void store_cache(py::handle source, const std::vector<std::uint64_t>& ids) {
    py::list list(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) list[i] = py::int_(ids[i]);
    if (PyObject_SetAttrString(source.ptr(), kCacheAttribute, list.ptr()) != 0) {
        // An object that refuses new attributes keeps no cache, so its pieces take fresh ids at
        // every call.
        if (!PyErr_ExceptionMatches(PyExc_AttributeError)) throw py::error_already_set();
        PyErr_Clear();
    }
}

void give_id(py::handle item, std::uint64_t id) {
    if (is_layered_pair(item)) return give_id(PyTuple_GET_ITEM(item.ptr(), 0), id);
    if (!set_shape_id(item, id)) {
        raise(Error{ErrorKind::Type, "composite pieces() must return primitive shapes or (shape, layer) tuples"});
    }
}

}  // namespace

std::vector<std::uint64_t> stable_piece_ids(py::handle source, std::size_t n) {
    std::vector<std::uint64_t> ids = read_cache(source);
    while (ids.size() < n) ids.push_back(take_shape_id());
    // The list is stored before trimming, so a shorter call keeps the longer list. With 5 cached
    // ids and n = 3, all 5 stay and the first 3 are returned; a later call with n = 6 reuses those
    // 5 and adds one.
    store_cache(source, ids);
    ids.resize(n);
    return ids;
}

std::vector<py::object> stabilized_items(py::handle source, py::handle pieces) {
    std::vector<py::object> items;
    // All items are collected first, so the number of ids to take is known before any id is
    // assigned.
    for (py::handle item : py::iter(pieces)) items.push_back(py::reinterpret_borrow<py::object>(item));
    const std::vector<std::uint64_t> ids = stable_piece_ids(source, items.size());
    for (std::size_t i = 0; i < items.size(); ++i) give_id(items[i], ids[i]);
    return items;
}

py::object stabilize_pieces(py::handle source, py::object pieces) {
    stabilized_items(source, pieces);
    return pieces;
}

void bind_stabilize_pieces(py::module_& m) {
    m.def("_korvel_stabilize_pieces", &stabilize_pieces, py::arg("source"), py::arg("pieces"),
          signature_doc("_korvel_stabilize_pieces(source, pieces)",
                        "Gives the pieces the cached stable ids of source and returns pieces.")
              .c_str());
}

}  // namespace korvel::py_bind
