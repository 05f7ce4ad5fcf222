/*
 * Adds the mark classes to the module. Checkmark, Cross and RightAngle share one helper that ties
 * a parameter set to its shapes builder. Underline, SurroundingRectangle and BackgroundRectangle
 * keep a target object; at each pieces() call they measure its current box with target_box and
 * build their geometry around it. TickMarks and Flash also register a piece count. A kept target
 * with nothing measurable raises a value error that names the class.
 */
#include "python/marks.hpp"

#include "engine/messages.hpp"
#include "python/composite_shape.hpp"
#include "python/declared_class.hpp"
#include "python/measure.hpp"
#include "shapes/layout.hpp"
#include "shapes/marks.hpp"

namespace korvel::py_bind {

namespace {

using shapes::MarkParams;

// Passed as the Name argument, these keep the three fixed marks, which share MarkParams, as three
// distinct PyComposite types.
enum MarkNames { kCheckmark, kCross, kRightAngle };

template <const auto& Decl, int Name>
void bind_fixed_mark(py::module_& m, shapes::Pieces (*build)(const MarkParams&)) {
    auto cls = declared_class<Decl, PyComposite<MarkParams, Name>>(m);
    def_declared_pieces<Decl>(cls, build);
}

// The box of a mark's target as it is now.
Bounds measured_target(py::handle target, const char* cls) {
    // The box is measured at call time rather than at construction, so a mark follows its target
    // after the target moves or changes; a bare point gives a zero-size box.
    const std::optional<Bounds> box = target_box(target);
    if (!box) raise(Error{ErrorKind::Value, no_measurable_pieces(std::string(cls) + " target")});
    return *box;
}

}  // namespace

void bind_checkmark(py::module_& m) { bind_fixed_mark<shapes::kCheckmark, kCheckmark>(m, &shapes::checkmark_pieces); }

void bind_cross(py::module_& m) { bind_fixed_mark<shapes::kCross, kCross>(m, &shapes::cross_pieces); }

void bind_right_angle(py::module_& m) {
    bind_fixed_mark<shapes::kRightAngle, kRightAngle>(m, &shapes::right_angle_pieces);
}

void bind_underline(py::module_& m) {
    using C = PyKeptComposite<shapes::UnderlineParams, 0>;
    static constexpr auto& decl = shapes::kUnderline;
    auto cls = declared_class<decl, C>(m);
    cls.def(
        "pieces",
        [](const C& self) {
            const shapes::UnderlineParams& p = self.value;
            // The box comes from the kept object at each call, so an underline of a Text that was
            // moved after construction is built from the Text's new box.
            const Bounds box = measured_target(self.kept, decl.name);
            return piece_list({shapes::underline_geometry(box, p.buff, p.stretch_factor, p.thickness, p.color)});
        },
        signature_doc("pieces(self)", decl.member_doc("pieces")).c_str());
}

void bind_surrounding_rectangle(py::module_& m) {
    using C = PyKeptComposite<shapes::SurroundingRectangleParams, 0>;
    static constexpr auto& decl = shapes::kSurroundingRectangle;
    auto cls = declared_class<decl, C>(m);
    cls.def(
        "pieces",
        [](const C& self) {
            const shapes::SurroundingRectangleParams& p = self.value;
            // outline_geometry returns a range of sides, which is copied into a Pieces vector for
            // piece_list.
            const auto sides = shapes::outline_geometry(measured_target(self.kept, decl.name), p.buff, p.thickness, p.color);
            return piece_list(shapes::Pieces(sides.begin(), sides.end()));
        },
        signature_doc("pieces(self)", decl.member_doc("pieces")).c_str());
}

void bind_background_rectangle(py::module_& m) {
    using C = PyKeptComposite<shapes::BackgroundRectangleParams, 0>;
    static constexpr auto& decl = shapes::kBackgroundRectangle;
    auto cls = declared_class<decl, C>(m);
    cls.def(
        "pieces",
        [](const C& self) {
            const shapes::BackgroundRectangleParams& p = self.value;
            // The fill opacity is folded into the colour before the geometry is built, so the
            // piece carries a single colour value.
            const Color color = shapes::background_color(p.color, p.fill_opacity);
            return piece_list({shapes::background_geometry(measured_target(self.kept, decl.name), p.buff, color)});
        },
        signature_doc("pieces(self)", decl.member_doc("pieces")).c_str());
}

void bind_tick_marks(py::module_& m) {
    auto cls = declared_class<shapes::kTickMarks, PyComposite<shapes::TickMarksParams, 0>>(m);
    // With a registered count, flattening can refuse a TickMarks past the shape limit before any
    // piece is built.
    def_piece_count<shapes::tick_marks_piece_count>(cls);
    def_declared_pieces<shapes::kTickMarks>(cls, &shapes::tick_marks_pieces);
}

void bind_angle_marker(py::module_& m) {
    auto cls = declared_class<shapes::kAngleMarker, PyComposite<shapes::AngleMarkerParams, 0>>(m);
    def_declared_pieces<shapes::kAngleMarker>(cls, &shapes::angle_marker_pieces);
}

void bind_flash(py::module_& m) {
    auto cls = declared_class<shapes::kFlash, PyComposite<shapes::FlashParams, 0>>(m);
    def_piece_count<shapes::flash_piece_count>(cls);
    def_declared_pieces<shapes::kFlash>(cls, &shapes::flash_pieces);
}

}  // namespace korvel::py_bind
