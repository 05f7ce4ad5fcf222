#include "python/flatten.hpp"

#include "python/convert.hpp"
#include "python/extract.hpp"
#include "python/measure.hpp"
#include "python/piece_count.hpp"
#include "python/pieces.hpp"
#include "python/text_fields.hpp"
#include "python/vgroup.hpp"

namespace korvel::py_bind {

namespace {

// A formula handed to the TeX batch, and the record its outline goes to (none when its
// extraction failed after the hand-over: it is finished only for its cache entry and error).
struct WaitingTex {
    std::optional<std::size_t> record;
    std::size_t ticket;
};

// Formulas that need the TeX tools are typeset concurrently while the walk goes on, and
// finished in the walk's order before it returns or raises: the records, the cache entries and
// the first error are those of typesetting each formula where the walk meets it.
struct Flattening {
    std::optional<std::int32_t> default_layer;  // none for plain flattening
    std::vector<ShapeRecord> records;
    TexBatch tex_batch{};
    TexDeferral deferral{tex_batch, std::nullopt};
    std::vector<WaitingTex> waiting;

    std::vector<ShapeRecord> run(py::handle target) {
        try {
            visit(target, 0);
        } catch (...) {
            finish_formulas();  // an earlier formula's error comes first
            throw;
        }
        finish_formulas();
        return std::move(records);
    }

    void take_ticket(std::optional<std::size_t> record) {
        if (deferral.ticket) waiting.push_back({record, *std::exchange(deferral.ticket, std::nullopt)});
    }

    void finish_formulas() {
        take_ticket(std::nullopt);
        for (const WaitingTex& w : waiting) {
            Primitive outline = unwrap(finished_tex_primitive(tex_batch, w.ticket));
            // A record past the end was refused by the size limit.
            if (w.record && *w.record < records.size()) records[*w.record].primitive = std::move(outline);
        }
        waiting.clear();
    }

    // Refuses `more` records past the limit before they are built.
    void make_room(double more) const {
        if (static_cast<double>(records.size()) + more > static_cast<double>(kMaxTargetShapes)) {
            raise(Error{ErrorKind::Value, "shape target expands to more than 8192 shapes"});
        }
    }

    void append(ShapeRecord&& record) {
        make_room(1);
        records.push_back(std::move(record));
    }

    void visit(py::handle target, int depth) {
        if (depth > kMaxTargetDepth) raise(Error{ErrorKind::Type, "shape target nesting is too deep or cyclic"});

        auto record = extract_shape(target, &deferral);
        take_ticket(record ? std::optional(records.size()) : std::nullopt);
        if (record) {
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
            if (const std::optional<double> count = known_piece_count(target)) make_room(*count);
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

std::vector<ShapeRecord> flatten_shape_target(py::handle target) { return Flattening{std::nullopt}.run(target); }

std::vector<ShapeRecord> flatten_layer_target(py::handle target, std::int32_t default_layer) {
    return Flattening{default_layer}.run(target);
}

}  // namespace korvel::py_bind
