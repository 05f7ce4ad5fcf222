/*
 * Binds VGroup for Python: the group keeps its members in a Python list, and its layout methods
 * measure or expand them and return new objects without changing that list. Measuring unions each
 * member's box from target_box; expanding goes through flatten_group and expand_member, which pull
 * nested groups in place and ask composite members for their pieces. Transforming methods read
 * each piece, pass it through a PointMap and build a new object from it. Every bound method except
 * __init__ and add is wrapped by running, which counts it in the group's running field so that
 * add, called meanwhile, raises instead of growing the list being walked.
 */
#include "python/vgroup.hpp"

#include <string>

#include "engine/checks.hpp"
#include "engine/messages.hpp"
#include "python/convert.hpp"
#include "python/group_pieces.hpp"
#include "python/measure.hpp"
#include "python/pieces.hpp"
#include "python/primitives.hpp"
#include "python/shown_signature.hpp"
#include "shapes/layout.hpp"

namespace korvel::py_bind {

namespace {

using shapes::BoxUnion;
using shapes::PointMap;

// Deepest nesting flatten_group accepts: the top group is depth 0 and each nested group adds one,
// so a group that contains itself raises once depth passes 32 instead of recursing without end.
constexpr int kMaxGroupDepth = 32;

// Marks the group as in use while a method runs.
struct Running {
    PyVGroup& group;
    // The count goes up in the constructor and down in the destructor, so it is restored even when
    // the method body raises.
    explicit Running(PyVGroup& g) : group(g) { ++group.running; }
    ~Running() { --group.running; }
};

// The pieces of one member, appended to `out`.
void expand_member(py::handle member, int depth, std::vector<py::object>& out) {
    // Primitives stay as they are; a nested group is flattened one level deeper so the depth limit
    // sees the nesting; an object with a pieces callable contributes that call's result through
    // stabilized_items; anything else is kept as one piece.
    if (is_primitive(member)) {
        out.push_back(py::reinterpret_borrow<py::object>(member));
    } else if (py::isinstance<PyVGroup>(member)) {
        std::vector<py::object> inner = flatten_group(member.cast<const PyVGroup&>(), depth + 1);
        out.insert(out.end(), std::make_move_iterator(inner.begin()), std::make_move_iterator(inner.end()));
    } else if (py::object pieces = callable_pieces(member)) {
        std::vector<py::object> items = stabilized_items(member, pieces());
        out.insert(out.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    } else {
        out.push_back(py::reinterpret_borrow<py::object>(member));
    }
}

// Each member's box comes from target_box at depth 0; when the union holds no box the result is
// empty, which the require helpers turn into a Value error.
std::optional<Bounds> group_box(const PyVGroup& g) {
    BoxUnion box;
    for (py::handle member : g.items) box.add(target_box(member, 0));
    return box.box;
}

// Reports through no_measurable_pieces with the caller's whole context, so it also serves for the
// target of next_to and align_to.
Bounds require_box(const std::optional<Bounds>& box, const std::string& context) {
    if (!box) raise(Error{ErrorKind::Value, no_measurable_pieces(context)});
    return *box;
}

// Reports through group_not_measurable, with the method name prefixed by VGroup.
Bounds require_group_box(const PyVGroup& g, const char* method) {
    const std::optional<Bounds> box = group_box(g);
    if (!box) raise(Error{ErrorKind::Value, group_not_measurable(std::string("VGroup.") + method)});
    return *box;
}

// Each piece copied through the point map, as a new list.
py::list mapped(const std::vector<py::object>& pieces, const PointMap& map) {
    // out[i] is the transformed pieces[i], so piece order is kept.
    py::list out(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        ReadPiece piece = read_piece(pieces[i]);
        transform(piece.value, map);
        out[i] = make_object(std::move(piece.value));
    }
    return out;
}

py::list shifted(PyVGroup& g, float dx, float dy) {
    // Both offsets are checked before the group is flattened, so a NaN or infinite shift raises
    // before any member is expanded.
    unwrap(check_finite(dx, "VGroup.shift.dx"));
    unwrap(check_finite(dy, "VGroup.shift.dy"));
    return mapped(flatten_group(g), PointMap::translate({dx, dy}));
}

py::list moved_to(PyVGroup& g, float x, float y) {
    unwrap(check_finite(x, "VGroup.move_to.x"));
    unwrap(check_finite(y, "VGroup.move_to.y"));
    // Shifts by target minus box centre: a box over x 1..3 and y 0..2 has centre (2, 1), so
    // move_to(0, 0) shifts every piece by (-2, -1). The error for an unmeasurable group names
    // VGroup.origin, for center and move_to alike.
    const Point c = shapes::centre_of(require_group_box(g, "origin"));
    return shifted(g, x - c.x, y - c.y);
}

void check_about(Point about, const std::string& prefix) {
    unwrap(check_finite(about.x, prefix + ".about.x"));
    unwrap(check_finite(about.y, prefix + ".about.y"));
}

py::list arranged(PyVGroup& g, const std::string& direction_name, float buff, bool center) {
    // Direction and buff go through Arrangement::start before any member is measured, so its
    // errors come first.
    shapes::Arrangement arrangement = unwrap(shapes::Arrangement::start(direction_name, buff));
    std::vector<ReadPiece> pieces;
    std::vector<py::object> member_pieces;
    for (py::handle member : g.items) {
        // Members are placed in order; the offset for a member's box moves every piece of that
        // member, so a nested group or composite object moves as one block.
        const Point offset = arrangement.place(target_box(member, 0));
        // The buffer is reused for each member; clearing it keeps earlier members' pieces from
        // being moved again.
        member_pieces.clear();
        expand_member(member, 0, member_pieces);
        for (const py::object& p : member_pieces) {
            ReadPiece piece = read_piece(p);
            transform(piece.value, PointMap::translate(offset));
            pieces.push_back(std::move(piece));
        }
    }
    // The centring shift is taken only after all members are placed and is applied to every piece
    // alike.
    if (center) {
        const PointMap recentre = PointMap::translate(unwrap(arrangement.centring()));
        for (ReadPiece& piece : pieces) transform(piece.value, recentre);
    }
    py::list out(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) out[i] = make_object(std::move(pieces[i].value));
    return out;
}

// Own box and target box for next_to and align_to, with their context messages.
std::pair<Bounds, Bounds> boxes_for(const PyVGroup& g, py::handle target, const std::string& context) {
    // The group's box is required first, so an unmeasurable group is reported before an
    // unmeasurable target; the target's message adds " target" to the context.
    const Bounds own = require_box(group_box(g), context);
    const Bounds other = require_box(target_box(target), context + " target");
    return {own, other};
}

py::list shifted_by(PyVGroup& g, Point offset) { return shifted(g, offset.x, offset.y); }

py::tuple point_tuple(Point p) { return py::make_tuple(p.x, p.y); }

// A method body that runs with the group marked as in use.
template <class R, class... Args>
auto running(R (*body)(PyVGroup&, Args...)) {
    // Turns a plain function taking the group first into the callable pybind11 binds, with the
    // same further parameters; the unary plus at each use turns a capture-free lambda into the
    // function pointer this template deduces from.
    return [body](PyVGroup& self, Args... args) -> R {
        const Running r(self);
        return body(self, args...);
    };
}

}  // namespace

std::vector<py::object> flatten_group(const PyVGroup& group, int depth) {
    // Checked on entry, so the group past the limit raises before any of its members is expanded.
    if (depth > kMaxGroupDepth) raise(Error{ErrorKind::Value, "VGroup nesting is too deep or cyclic"});
    std::vector<py::object> out;
    const py::list items = group.items;
    out.reserve(items.size());
    for (py::handle member : items) expand_member(member, depth, out);
    return out;
}

void bind_vgroup(py::module_& m) {
    py::class_<PyVGroup> cls(m, "VGroup", "An ordered group of shapes, composite objects and other groups.");
    cls.def(py::init([](py::args args) {
                PyVGroup g;
                // Arguments are appended as given with no type check; a member is only inspected
                // when a method measures or expands it.
                for (py::handle a : args) g.items.append(a);
                return g;
            }),
            signature_doc("__init__(self, *args)", "A group holding the given objects in order.").c_str());
    // A copy: the group changes only through add.
    cls.def_property_readonly("items", [](const PyVGroup& g) {
        // PySequence_List returns a new reference, which reinterpret_steal takes over; changing
        // the returned list leaves the group's list as it was.
        return py::reinterpret_steal<py::list>(PySequence_List(g.items.ptr()));
    }, "A new list of the members, in order.");
    cls.def(
        "add",
        [](PyVGroup& g, py::args args) {
            // A positive count means one of this group's wrapped methods is still running further
            // up the stack, and appending now would change the list it walks.
            if (g.running > 0) raise(Error{ErrorKind::Runtime, "VGroup is in use by one of its own methods"});
            for (py::handle a : args) g.items.append(a);
        },
        signature_doc("add(self, *args)", "Appends each object to the group.").c_str());
    cls.def(
        "pieces",
        running(+[](PyVGroup& g) {
            py::list out;
            for (py::object& p : flatten_group(g)) out.append(std::move(p));
            return out;
        }),
        signature_doc("pieces(self)", "The flattened pieces: nested groups and composite objects expanded.").c_str());

    // Shared by origin and get_center; the error for an unmeasurable group names VGroup.origin for
    // both.
    auto centre = [](PyVGroup& g) { return point_tuple(shapes::centre_of(require_group_box(g, "origin"))); };
    cls.def("origin", running(+centre), signature_doc("origin(self)", "The centre of the group's box.").c_str());
    cls.def("get_center", running(+centre), signature_doc("get_center(self)", "The centre of the group's box.").c_str());
    cls.def(
        "get_width", running(+[](PyVGroup& g) {
            const Bounds b = require_group_box(g, "get_width");
            return b.max_x - b.min_x;
        }),
        signature_doc("get_width(self)", "The width of the group's box.").c_str());
    cls.def(
        "get_height", running(+[](PyVGroup& g) {
            const Bounds b = require_group_box(g, "get_height");
            return b.max_y - b.min_y;
        }),
        signature_doc("get_height(self)", "The height of the group's box.").c_str());
    cls.def(
        "get_left", running(+[](PyVGroup& g) {
            const Bounds b = require_group_box(g, "get_left");
            // Left edge at the vertical middle: a box over x 0..4 and y 1..3 gives (0, 2); the
            // other three sides follow the same pattern.
            return point_tuple({b.min_x, (b.min_y + b.max_y) * 0.5f});
        }),
        signature_doc("get_left(self)", "The middle of the box's left side.").c_str());
    cls.def(
        "get_right", running(+[](PyVGroup& g) {
            const Bounds b = require_group_box(g, "get_right");
            return point_tuple({b.max_x, (b.min_y + b.max_y) * 0.5f});
        }),
        signature_doc("get_right(self)", "The middle of the box's right side.").c_str());
    cls.def(
        "get_top", running(+[](PyVGroup& g) {
            const Bounds b = require_group_box(g, "get_top");
            return point_tuple({(b.min_x + b.max_x) * 0.5f, b.max_y});
        }),
        signature_doc("get_top(self)", "The middle of the box's top side.").c_str());
    cls.def(
        "get_bottom", running(+[](PyVGroup& g) {
            const Bounds b = require_group_box(g, "get_bottom");
            return point_tuple({(b.min_x + b.max_x) * 0.5f, b.min_y});
        }),
        signature_doc("get_bottom(self)", "The middle of the box's bottom side.").c_str());
    // Takes the same path as move_to(0, 0).
    cls.def(
        "center", running(+[](PyVGroup& g) { return moved_to(g, 0.0f, 0.0f); }),
        signature_doc("center(self)", "New pieces with the group's box centred on the origin.").c_str());
    // x and y are converted under their own names before moved_to checks that they are finite.
    cls.def(
        "move_to",
        running(+[](PyVGroup& g, py::handle x, py::handle y) { return moved_to(g, to_f32(x, "x"), to_f32(y, "y")); }),
        py::arg("x") = 0.0, py::arg("y") = 0.0,
        signature_doc("move_to(self, x=0.0, y=0.0)", "New pieces with the group's box centred on (x, y).").c_str());
    cls.def(
        "shift",
        running(+[](PyVGroup& g, py::handle dx, py::handle dy) { return shifted(g, to_f32(dx, "dx"), to_f32(dy, "dy")); }),
        py::arg("dx"), py::arg("dy"), signature_doc("shift(self, dx, dy)", "New pieces moved by (dx, dy).").c_str());
    cls.def(
        "arrange",
        running(+[](PyVGroup& g, py::handle direction, py::handle buff, py::handle center) {
            // Arguments are converted in order, direction, buff, center, so the first bad one is
            // the one reported.
            const std::string name = to_text(direction, "direction");
            const float b = to_f32(buff, "buff");
            return arranged(g, name, b, to_bool(center, "center"));
        }),
        py::arg("direction") = "RIGHT", py::arg("buff") = 0.05, py::arg("center") = true,
        signature_doc("arrange(self, direction='RIGHT', buff=0.05, center=True)",
                      "New pieces of the members laid out in a row or column, centred on the origin by default.")
            .c_str());
    cls.def(
        "next_to",
        running(+[](PyVGroup& g, py::handle target, py::handle direction, py::handle buff) {
            const std::string name = to_text(direction, "direction");
            const float b = to_f32(buff, "buff");
            // buff is checked before the group or the target is measured, so a negative buff
            // raises first.
            unwrap(check_non_negative(b, "VGroup.next_to.buff"));
            const auto [own, other] = boxes_for(g, target, "VGroup.next_to");
            // The offset goes through shifted, so its finiteness checks also cover the computed
            // offset.
            return shifted_by(g, shapes::next_to_offset(own, other, unwrap(shapes::parse_direction(name)), b));
        }),
        py::arg("target"), py::arg("direction") = "RIGHT", py::arg("buff") = 0.05,
        signature_doc("next_to(self, target, direction='RIGHT', buff=0.05)",
                      "New pieces placed beside the target, centred on it across the direction.")
            .c_str());
    cls.def(
        "align_to",
        running(+[](PyVGroup& g, py::handle target, py::handle direction) {
            const std::string name = to_text(direction, "direction");
            const auto [own, other] = boxes_for(g, target, "VGroup.align_to");
            return shifted_by(g, shapes::align_to_offset(own, other, unwrap(shapes::parse_direction(name))));
        }),
        py::arg("target"), py::arg("direction") = "LEFT",
        signature_doc("align_to(self, target, direction='LEFT')", "New pieces with edges lined up with the target's.")
            .c_str());
    // Shared by to_edge and to_corner, which differ only in their default direction; both accept
    // any name parse_direction accepts.
    auto to_edge = [](PyVGroup& g, py::handle direction, py::handle buff, py::handle frame_width, py::handle frame_height) {
        const std::string name = to_text(direction, "direction");
        const float b = to_f32(buff, "buff");
        const float fw = to_f32(frame_width, "frame_width");
        const float fh = to_f32(frame_height, "frame_height");
        // buff may be zero, but both frame sizes must be positive.
        unwrap(check_non_negative(b, "VGroup.to_edge.buff"));
        unwrap(check_positive(fw, "VGroup.to_edge.frame_width"));
        unwrap(check_positive(fh, "VGroup.to_edge.frame_height"));
        // The group's box is measured only after every argument has passed its checks.
        const Bounds own = require_box(group_box(g), "VGroup.to_edge");
        return shifted_by(g, shapes::to_edge_offset(own, unwrap(shapes::parse_direction(name)), b, fw, fh));
    };
    cls.def("to_edge", running(+to_edge), py::arg("direction") = "RIGHT", py::arg("buff") = 0.05,
            py::arg("frame_width") = 2.0, py::arg("frame_height") = 2.0,
            signature_doc("to_edge(self, direction='RIGHT', buff=0.05, frame_width=2.0, frame_height=2.0)",
                          "New pieces pushed against the edge of a frame centred on the origin.")
                .c_str());
    cls.def("to_corner", running(+to_edge), py::arg("direction") = "UR", py::arg("buff") = 0.05,
            py::arg("frame_width") = 2.0, py::arg("frame_height") = 2.0,
            signature_doc("to_corner(self, direction='UR', buff=0.05, frame_width=2.0, frame_height=2.0)",
                          "New pieces pushed into a corner of a frame centred on the origin.")
                .c_str());
    cls.def(
        "surrounding_rectangle",
        running(+[](PyVGroup& g, py::handle buff, py::handle color, py::handle thickness) {
            const float b = to_f32(buff, "buff");
            const Color c = to_color_or_white(color, "color");
            const float t = to_f32(thickness, "thickness");
            unwrap(check_non_negative(b, "VGroup.surrounding_rectangle.buff"));
            unwrap(check_positive(t, "VGroup.surrounding_rectangle.thickness"));
            const Bounds box = require_box(group_box(g), "VGroup.surrounding_rectangle");
            py::list out;
            // Each line goes through with_new_shape_id before it is cast into the returned list.
            for (prim::Line& l : shapes::outline_geometry(box, b, t, c)) out.append(py::cast(with_new_shape_id(std::move(l))));
            return out;
        }),
        py::arg("buff") = 0.05, py::arg("color") = py::none(), py::arg("thickness") = 0.006,
        signature_doc("surrounding_rectangle(self, buff=0.05, color=None, thickness=0.006)",
                      "Four new Lines around the group's box.")
            .c_str());
    cls.def(
        "underline",
        running(+[](PyVGroup& g, py::handle buff, py::handle color, py::handle thickness, py::handle stretch_factor) {
            const float b = to_f32(buff, "buff");
            const Color c = to_color_or_white(color, "color");
            const float t = to_f32(thickness, "thickness");
            const float s = to_f32(stretch_factor, "stretch_factor");
            unwrap(check_non_negative(b, "VGroup.underline.buff"));
            unwrap(check_positive(t, "VGroup.underline.thickness"));
            unwrap(check_positive(s, "VGroup.underline.stretch_factor"));
            const Bounds box = require_box(group_box(g), "VGroup.underline");
            // Returns one Line object, not a list as surrounding_rectangle does.
            return py::cast(with_new_shape_id(shapes::underline_geometry(box, b, s, t, c)));
        }),
        py::arg("buff") = 0.03, py::arg("color") = py::none(), py::arg("thickness") = 0.006,
        py::arg("stretch_factor") = 1.1,
        signature_doc("underline(self, buff=0.03, color=None, thickness=0.006, stretch_factor=1.1)",
                      "A new Line under the group's box.")
            .c_str());
    // Built as a cpp_function marked as a method with no sibling and handed to
    // def_with_shown_signature; about defaults to the tuple (0, 0) and is converted by to_point on
    // each call.
    def_with_shown_signature(
        cls, "scale",
        py::cpp_function(
            running(+[](PyVGroup& g, py::handle factor, py::handle about) {
                const float f = to_f32(factor, "factor");
                const Point a = to_point(about, "about");
                // factor must be positive, so zero or negative factors raise, and both coordinates
                // of about must be finite.
                unwrap(check_positive(f, "VGroup.scale.factor"));
                check_about(a, "VGroup.scale");
                return mapped(flatten_group(g), PointMap::scale(f, a));
            }),
            py::name("scale"), py::is_method(cls), py::sibling(py::none()), py::arg("factor"),
            py::arg("about") = py::make_tuple(0.0, 0.0),
            signature_doc("scale(self, factor, about=...)",
                          "New pieces scaled about a point (the world origin by default).")
                .c_str()));
    def_with_shown_signature(
        cls, "rotate",
        py::cpp_function(
            running(+[](PyVGroup& g, py::handle angle, py::handle about) {
                const float a = to_f32(angle, "angle");
                const Point c = to_point(about, "about");
                // The angle only has to be finite; any size or sign is accepted.
                unwrap(check_finite(a, "VGroup.rotate.angle"));
                check_about(c, "VGroup.rotate");
                return mapped(flatten_group(g), PointMap::rotate(a, c));
            }),
            py::name("rotate"), py::is_method(cls), py::sibling(py::none()), py::arg("angle"),
            py::arg("about") = py::make_tuple(0.0, 0.0),
            signature_doc("rotate(self, angle, about=...)",
                          "New pieces rotated counter-clockwise by angle radians about a point (the world origin by "
                          "default).")
                .c_str()));
}

}  // namespace korvel::py_bind
