/*
 * Converts Python values into engine points for coordinate methods, and engine points back into
 * Python tuples. A tuple or list contributes its first two items and ignores any further ones. Any
 * other value falls back to the centre of its measurable bounds. Both the parsed input and, in
 * point_result, the returned point are refused unless finite.
 */
#include "python/point_argument.hpp"

#include <cmath>
#include <string>

#include "python/convert.hpp"
#include "python/measure.hpp"
#include "shapes/layout.hpp"

namespace korvel::py_bind {

namespace {

[[noreturn]] void point_type_error(std::string_view context, const char* what) {
    raise(Error{ErrorKind::Type, std::string(context) + ": " + what});
}

// Callers check that there are at least two items first. A conversion error names the whole
// context as the argument.
Point first_two(py::handle sequence, std::string_view context) {
    const std::string arg(context);
    py::sequence items = py::reinterpret_borrow<py::sequence>(sequence);
    return {to_f32(items[0], arg.c_str()), to_f32(items[1], arg.c_str())};
}

}  // namespace

Point point_argument(py::handle value, std::string_view context) {
    Point p;
    if (PyTuple_Check(value.ptr())) {
        // For example, (1.0,) raises a TypeError "ctx: point tuple must have at least 2 items",
        // while (1, 2, 3) yields the point (1, 2).
        if (PyTuple_GET_SIZE(value.ptr()) < 2) point_type_error(context, "point tuple must have at least 2 items");
        p = first_two(value, context);
    } else if (PyList_Check(value.ptr())) {
        if (PyList_GET_SIZE(value.ptr()) < 2) point_type_error(context, "point list must have at least 2 items");
        p = first_two(value, context);
    } else {
        // Any non-sequence without a box, such as a plain number, is refused as a TypeError.
        const std::optional<Bounds> box = target_box(value);
        if (!box) point_type_error(context, "expected a point tuple or measurable object");
        p = shapes::centre_of(*box);
    }
    // This check also covers the box-centre case, so a non-finite box yields a ValueError rather
    // than a point.
    unwrap(check_point_finite(p, context));
    return p;
}

Status check_point_finite(Point p, std::string_view context) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
        return value_error(std::string(context) + " produced a non-finite point");
    }
    return {};
}

py::tuple point_result(Point p, std::string_view context) {
    unwrap(check_point_finite(p, context));
    return py::make_tuple(p.x, p.y);
}

}  // namespace korvel::py_bind
