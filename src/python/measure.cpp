/*
 * Measures Python objects for layout. target_box walks a target recursively and merges each
 * child's box into a BoxUnion. Numeric pairs become points and primitives are measured through
 * read_piece. VGroups are measured through their flattened members, objects with a callable
 * pieces() through its result, and other iterables item by item.
 */
#include "python/measure.hpp"

#include "engine/checks.hpp"
#include "python/convert.hpp"
#include "python/group_pieces.hpp"
#include "python/vgroup.hpp"
#include "shapes/layout.hpp"

namespace korvel::py_bind {

namespace {

// PyLong_Check also accepts bool, so (True, 0) counts as a point.
bool is_number(PyObject* o) { return PyFloat_Check(o) || PyLong_Check(o); }

}  // namespace

py::object callable_pieces(py::handle obj) {
    PyObject* attr = PyObject_GetAttrString(obj.ptr(), "pieces");
    if (!attr) {
        PyErr_Clear();
        return py::object();
    }
    py::object method = py::reinterpret_steal<py::object>(attr);
    return PyCallable_Check(attr) ? method : py::object();
}

std::optional<Bounds> primitive_box(py::handle obj) { return read_piece(obj).box; }

std::optional<Bounds> target_box(py::handle target, int depth) {
    // Without this guard, a list that contains itself would recurse without end; with it, the walk
    // stops at depth 33.
    if (depth > 32) raise(Error{ErrorKind::Value, "shape bounds nesting is too deep or cyclic"});
    PyObject* t = target.ptr();
    if (PyTuple_Check(t) && PyTuple_GET_SIZE(t) == 2 && is_number(PyTuple_GET_ITEM(t, 0)) &&
        is_number(PyTuple_GET_ITEM(t, 1))) {
        const float x = to_f32(PyTuple_GET_ITEM(t, 0), "x");
        const float y = to_f32(PyTuple_GET_ITEM(t, 1), "y");
        unwrap(check_finite(x, "bounds target.x"));
        unwrap(check_finite(y, "bounds target.y"));
        return Bounds{x, x, y, y};
    }
    // Primitives have neither pieces() nor items: measuring them first skips two failed lookups.
    ReadPiece primitive = read_piece(target);
    if (!std::holds_alternative<py::object>(primitive.value)) return primitive.box;
    shapes::BoxUnion box;
    if (py::isinstance<PyVGroup>(target)) {
        for (const py::object& piece : flatten_group(target.cast<const PyVGroup&>())) box.add(target_box(piece, depth + 1));
        return box.box;
    }
    if (py::object pieces = callable_pieces(target)) {
        for (py::handle item : py::iter(pieces())) box.add(target_box(item, depth + 1));
        return box.box;
    }
    // Strings give nothing, because iterating one yields one-character strings that would iterate
    // again without end.
    if (PyUnicode_Check(t) || PyBytes_Check(t)) return std::nullopt;
    PyObject* iterator = PyObject_GetIter(t);
    if (!iterator) {
        // Only TypeError means the object is not iterable; any other error from __iter__ reaches
        // the script.
        if (!PyErr_ExceptionMatches(PyExc_TypeError)) throw py::error_already_set();
        PyErr_Clear();
        return std::nullopt;
    }
    for (py::handle item : py::reinterpret_steal<py::iterator>(iterator)) box.add(target_box(item, depth + 1));
    return box.box;
}

}  // namespace korvel::py_bind
