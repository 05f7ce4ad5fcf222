/*
 * Exposes CompositeScene to Python as a final class. Each method converts its Python arguments
 * with the convert helpers first, then calls an engine function and unwraps its Result or Status,
 * so an engine failure surfaces as the matching Python exception. Layers and children are
 * flattened into ShapeRecord lists before they are added. Every later child edit finds the child
 * by its str name, and layer_count and shape_count read totals back.
 */
#include "python/composite.hpp"

#include <optional>
#include <string>

#include "engine/composite.hpp"
#include "python/convert.hpp"
#include "python/flatten.hpp"
#include "python/primitives.hpp"

namespace korvel::py_bind {

namespace {

// None gives an anonymous child; anything else must be a str, or a TypeError names the argument
// 'name'.
std::optional<std::string> optional_name(py::handle name) {
    if (name.is_none()) return std::nullopt;
    return to_text(name, "name");
}

// All arguments are converted, then the transform and the name's uniqueness are checked before
// items are flattened, so a bad scale or a duplicate name raises without flattening anything.
void add_child(CompositeScene& self, py::handle name, py::handle items, py::handle x, py::handle y, py::handle scale,
               py::handle opacity, py::handle angle, py::handle layer) {
    std::optional<std::string> child_name = optional_name(name);
    const ChildTransform t{to_f32(x, "x"), to_f32(y, "y"), to_f32(scale, "scale"), to_f32(opacity, "opacity"),
                           to_f32(angle, "angle")};
    // None stays empty here and is resolved only when the records are flattened below.
    const std::optional<std::int32_t> given_layer =
        layer.is_none() ? std::nullopt : std::optional(to_i32(layer, "layer"));
    unwrap(check_child_transform(t));
    unwrap(check_child_name_free(self, child_name));
    // next_child_layer(self) is evaluated even when a layer was given, but its value is used only
    // when layer is None.
    std::vector<ShapeRecord> records = flatten_layer_target(items, given_layer.value_or(next_child_layer(self)));
    unwrap(add_composite_child(self, CompositeChild{std::move(records), std::move(child_name), t, true}));
}

}  // namespace

void bind_composite_scene(py::module_& m) {
    py::class_<CompositeScene> cls(m, "CompositeScene", py::is_final(),
                                   "A picture built from layers and named children, copied into a scene with "
                                   "Scene.add_composite.");
    // Takes no arguments and starts with no layers and no children.
    cls.def(py::init([] { return CompositeScene{}; }),
            signature_doc("__init__(self)", "An empty composite.").c_str());
    cls.def(
        "add_layer",
        [](CompositeScene& self, py::handle items) {
            // The layer index is read before the layer is appended, so bare shapes get the index
            // the new layer will occupy.
            unwrap(add_composite_layer(self, flatten_layer_target(items, next_layer_index(self))));
        },
        py::arg("items"),
        signature_doc("add_layer(self, items)", "Appends a layer; bare shapes take the layer's index.").c_str());
    // The Python float defaults pass through to_f32 like any other number, so a caller may also
    // pass ints.
    cls.def("add_child", &add_child, py::arg("name"), py::arg("items"), py::arg("x") = 0.0, py::arg("y") = 0.0,
            py::arg("scale") = 1.0, py::arg("opacity") = 1.0, py::arg("angle") = 0.0, py::arg("layer") = py::none(),
            signature_doc("add_child(self, name, items, x=0.0, y=0.0, scale=1.0, opacity=1.0, angle=0.0, layer=None)",
                          "Appends a child drawn at (x, y), scaled, rotated by angle and faded by opacity; name "
                          "None makes it anonymous.\n\n"
                          "name: a str unique among the children, or None.\n"
                          "items: shapes, (shape, layer) tuples or lists of them.\n"
                          "x, y: the child's offset, in world units (default 0.0).\n"
                          "scale: a finite value > 0 (default 1.0).\n"
                          "opacity: in [0, 1] (default 1.0).\n"
                          "angle: radians, counter-clockwise; Text cannot be rotated (default 0.0).\n"
                          "layer: the layer of bare shapes (default None: above everything already added).")
                .c_str());
    cls.def(
        "move_child",
        [](CompositeScene& self, py::handle name, py::handle x, py::handle y) {
            // The name is converted before the coordinates, so a call with both a wrong name and a
            // wrong x reports the name.
            const std::string child = to_text(name, "name");
            const float fx = to_f32(x, "x");
            const float fy = to_f32(y, "y");
            unwrap(move_child(self, child, fx, fy));
        },
        py::arg("name"), py::arg("x"), py::arg("y"),
        signature_doc("move_child(self, name, x, y)", "Moves the named child to (x, y).").c_str());
    cls.def(
        "show_child",
        [](CompositeScene& self, py::handle name, py::handle visible) {
            const std::string child = to_text(name, "name");
            unwrap(show_child(self, child, to_bool(visible, "visible")));
        },
        py::arg("name"), py::arg("visible"),
        signature_doc("show_child(self, name, visible)", "Shows or hides the named child.").c_str());
    cls.def(
        "set_child_opacity",
        [](CompositeScene& self, py::handle name, py::handle opacity) {
            const std::string child = to_text(name, "name");
            unwrap(set_child_opacity(self, child, to_f32(opacity, "opacity")));
        },
        py::arg("name"), py::arg("opacity"),
        signature_doc("set_child_opacity(self, name, opacity)", "Sets the named child's opacity.").c_str());
    cls.def(
        "set_child_transform",
        [](CompositeScene& self, py::handle name, py::handle x, py::handle y, py::handle scale, py::handle opacity,
           py::handle angle) {
            const std::string child = to_text(name, "name");
            const float fx = to_f32(x, "x");
            const float fy = to_f32(y, "y");
            const float fscale = to_f32(scale, "scale");
            // None leaves the child's opacity as it is, while scale and angle fall back to 1.0 and
            // 0.0 whenever they are omitted.
            const std::optional<float> fopacity =
                opacity.is_none() ? std::nullopt : std::optional(to_f32(opacity, "opacity"));
            const float fangle = to_f32(angle, "angle");
            unwrap(set_child_transform(self, child, fx, fy, fscale, fopacity, fangle));
        },
        py::arg("name"), py::arg("x"), py::arg("y"), py::arg("scale") = 1.0, py::arg("opacity") = py::none(),
        py::arg("angle") = 0.0,
        signature_doc("set_child_transform(self, name, x, y, scale=1.0, opacity=None, angle=0.0)",
                      "Sets the named child's position, scale, rotation and (unless None) opacity.")
            .c_str());
    cls.def(
        "layer_count", [](const CompositeScene& self) { return layer_count(self); },
        signature_doc("layer_count(self)", "The number of layers plus the number of children.").c_str());
    cls.def(
        "shape_count", [](const CompositeScene& self) { return shape_count(self); },
        signature_doc("shape_count(self)", "The number of shapes the composite shows now (hidden children "
                                           "excluded).")
            .c_str());
}

}  // namespace korvel::py_bind
