#include "python/flatten.hpp"

#include "python/convert.hpp"
#include "python/extract.hpp"
#include "python/measure.hpp"
#include "python/pieces.hpp"
#include "python/vgroup.hpp"

namespace korvel::py_bind {

namespace {

struct Flattening {
    std::optional<std::int32_t> default_layer;  // none for plain flattening
    std::vector<ShapeRecord> records;

    void append(ShapeRecord&& record) {
        if (records.size() >= kMaxTargetShapes) {
            raise(Error{ErrorKind::Value, "shape target expands to more than 8192 shapes"});
        }
        records.push_back(std::move(record));
    }

    void visit(py::handle target, int depth) {
        if (depth > kMaxTargetDepth) raise(Error{ErrorKind::Type, "shape target nesting is too deep or cyclic"});

        if (auto record = extract_shape(target)) {
            if (default_layer && !is_layered_pair(target)) record->layer = *default_layer;
            append(std::move(*record));
            return;
        } else if (record.error().kind != ErrorKind::Type) {
            raise(record.error());
        }

        if (py::isinstance<PyVGroup>(target)) {  // a group's pieces keep their own ids
            for (py::handle item : py::iter(target.attr("pieces")())) visit(item, depth + 1);
            return;
        }

        if (py::object pieces = callable_pieces(target)) {
            const std::size_t first = records.size();
            for (py::handle item : py::iter(pieces())) visit(item, depth + 1);
            const std::vector<std::uint64_t> ids = stable_piece_ids(target, records.size() - first);
            for (std::size_t i = 0; i < ids.size(); ++i) records[first + i].shape_id = ids[i];
            return;
        }

        if (PyUnicode_Check(target.ptr()) || PyBytes_Check(target.ptr())) {
            raise(Error{ErrorKind::Type,
                        "expected a shape, VGroup, or iterable of shapes; strings and bytes are not valid shape targets"});
        }

        PyObject* iterator = PyObject_GetIter(target.ptr());
        if (!iterator) {
            if (!PyErr_ExceptionMatches(PyExc_TypeError)) throw py::error_already_set();
            PyErr_Clear();
            raise(Error{ErrorKind::Type, default_layer ? "expected a shape or iterable of shapes/layer tuples"
                                                       : "expected a shape, VGroup, or iterable of shapes/layer tuples"});
        }
        py::iterator items = py::reinterpret_steal<py::iterator>(iterator);
        for (py::handle item : items) visit(item, depth + 1);
    }
};

}  // namespace

std::vector<ShapeRecord> flatten_shape_target(py::handle target) {
    Flattening f{std::nullopt, {}};
    f.visit(target, 0);
    return std::move(f.records);
}

std::vector<ShapeRecord> flatten_layer_target(py::handle target, std::int32_t default_layer) {
    Flattening f{default_layer, {}};
    f.visit(target, 0);
    return std::move(f.records);
}

}  // namespace korvel::py_bind
