#include "python/piece_objects.hpp"

#include "engine/overloaded.hpp"
#include "python/objects.hpp"

namespace korvel::py_bind {

py::object piece_object(shapes::Piece&& piece) {
    return std::visit(
        Overloaded{
            [](prim::Text&& t) {
                // Pieces of text are centred on their point.
                return py::cast(with_new_shape_id(TextFields{t.cx, t.cy, t.size, t.color, std::move(t.content), "center"}));
            },
            [](shapes::Dot&& d) { return py::cast(with_new_shape_id(DotFields{d.cx, d.cy, d.radius, d.color})); },
            [](auto&& fields) { return py::cast(with_new_shape_id(std::move(fields))); },
        },
        std::move(piece));
}

void raise_keeping_unfinished(py::list& built, std::size_t count) {
    // The slots not yet filled are empty, which no Python code may see. Shortening the list
    // leaves them allocated and unread: cutting them off would walk millions of them first.
    Py_SET_SIZE(reinterpret_cast<PyVarObject*>(built.ptr()), static_cast<Py_ssize_t>(count));
    py::error_already_set raised;
    // An exception without attributes frees them here instead.
    if (PyObject_SetAttrString(raised.value().ptr(), "_korvel_unfinished", built.ptr()) != 0) PyErr_Clear();
    throw raised;
}

py::list piece_list(shapes::Pieces&& pieces) {
    return object_list(std::move(pieces), [](shapes::Piece&& piece) { return piece_object(std::move(piece)); });
}

}  // namespace korvel::py_bind
