/*
 * Maintains a composite scene made of plain layers and named or anonymous children, and turns it
 * into a flat list of records. The adders check new ids against every record already held,
 * including records of hidden children. The child setters find a child by name, build a candidate
 * transform, validate it and only then store it, so a failed call leaves the child as it was.
 * current_content copies the layers unchanged, then passes each visible child's records through
 * transform_record, which rotates, scales, translates and applies opacity.
 * add_composite_to_registry hands that content to a scene registry.
 */
#include "engine/composite.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "engine/geometry_map.hpp"
#include "engine/messages.hpp"
#include "engine/opacity.hpp"
#include "engine/registry.hpp"

namespace korvel {
namespace {

// Below this a position, angle or scale difference counts as none (f32 epsilon).
constexpr float kTolerance = 1.1920929e-7f;

// Angles within the tolerance of zero count as no rotation. The same test decides the identity
// check, the conversion of rectangles to polygons and the refusal of rotated Text.
bool is_rotated(float angle) { return std::fabs(angle) > kTolerance; }

// Opacity is not part of this test, so a child that changes only opacity never triggers the
// native-shape refusals.
bool is_identity(const ChildTransform& t) {
    return std::fabs(t.x) <= kTolerance && std::fabs(t.y) <= kTolerance && !is_rotated(t.angle) &&
           std::fabs(t.scale - 1.0f) <= kTolerance;
}

// NaN fails the isfinite test first. Both ends of the range are allowed, so 0 and 1 pass.
Status check_child_opacity(float opacity) {
    if (!std::isfinite(opacity) || opacity < 0.0f || opacity > 1.0f) {
        return value_error("CompositeScene child opacity must be finite and in [0, 1]");
    }
    return {};
}

// Records of these kinds refuse any transform that is not the identity.
bool keeps_native_coordinates(const Primitive& p) {
    return std::holds_alternative<prim::Mandelbrot>(p) || std::holds_alternative<prim::Julia>(p) ||
           std::holds_alternative<prim::SphereSurface>(p) || std::holds_alternative<prim::TorusSurface>(p);
}

// The set includes hidden children, so a hidden child's ids still block reuse. It is rebuilt on
// every call, so the cost grows with the composite's total record count.
std::unordered_set<std::uint64_t> composite_ids(const CompositeScene& composite) {
    std::unordered_set<std::uint64_t> ids;
    const auto collect = [&ids](const std::vector<ShapeRecord>& records) {
        for (const ShapeRecord& r : records) ids.insert(r.shape_id);
    };
    for (const auto& layer : composite.layers) collect(layer);
    for (const CompositeChild& child : composite.children) collect(child.shapes);
    return ids;
}

Status check_new_composite_records(const CompositeScene& composite, std::span<const ShapeRecord> records,
                                   std::string_view label) {
    return check_new_ids(records, composite_ids(composite), label, "CompositeScene shape is already present");
}

// Anonymous children never match. The first match wins. The returned pointer points into
// composite.children, so any later push_back onto that vector invalidates it.
Result<CompositeChild*> find_child(CompositeScene& composite, std::string_view name) {
    const auto found = std::ranges::find_if(composite.children, [name](const CompositeChild& child) {
        return child.name && *child.name == name;
    });
    if (found == composite.children.end()) return value_error("CompositeScene child " + quoted(name) + " not found");
    return &*found;
}

// A rotated rectangle is no longer axis-aligned: it becomes the polygon of its four corners.
prim::Polygon corner_polygon(const prim::Rectangle& r) {
    // Corners come from the centre and half extents, listed counter-clockwise from bottom-left.
    // For example, cx 0, cy 0, width 4 and height 2 give (-2,-1), (2,-1), (2,1) and (-2,1). The
    // colour is kept.
    const float left = r.cx - r.width / 2.0f;
    const float right = r.cx + r.width / 2.0f;
    const float bottom = r.cy - r.height / 2.0f;
    const float top = r.cy + r.height / 2.0f;
    return {{{left, bottom}, {right, bottom}, {right, top}, {left, top}}, r.color};
}

}  // namespace

// Checks run in this order: x, y and angle first, then scale, then opacity. The negated form
// !(scale > 0) also refuses NaN, 0 and negative scales.
Status check_child_transform(const ChildTransform& t) {
    if (!std::isfinite(t.x) || !std::isfinite(t.y) || !std::isfinite(t.angle)) {
        return value_error("CompositeScene child x, y, and angle must be finite");
    }
    if (!std::isfinite(t.scale) || !(t.scale > 0.0f)) {
        return value_error("CompositeScene child scale must be a finite value > 0");
    }
    return check_child_opacity(t.opacity);
}

Status check_native_shapes(std::span<const ShapeRecord> records, const ChildTransform& t) {
    // Empty records, or an identity transform, pass whatever kinds the records hold.
    if (records.empty() || is_identity(t)) return {};
    const auto native_refused = [] {
        return value_error(
            "CompositeScene child position, scale, and angle transforms are not supported for fractal or 3D "
            "native-coordinate shapes");
    };
    // The first offending record decides the error. For each record, the native-coordinate test
    // comes before the Text test.
    for (const ShapeRecord& r : records) {
        if (keeps_native_coordinates(r.primitive)) return native_refused();
        // Text accepts translation and scale but not rotation.
        if (is_rotated(t.angle) && std::holds_alternative<prim::Text>(r.primitive)) {
            return value_error("CompositeScene child angle is not supported for Text; use position, scale, and opacity only");
        }
    }
    return {};
}

std::int32_t next_layer_index(const CompositeScene& composite) {
    return static_cast<std::int32_t>(composite.layers.size());
}

// The maximum runs over every record, hidden children included. For example, records on layers 0
// and 3 give 4.
std::int32_t next_child_layer(const CompositeScene& composite) {
    std::optional<std::int32_t> top;
    const auto visit = [&top](const std::vector<ShapeRecord>& records) {
        for (const ShapeRecord& r : records) top = top ? std::max(*top, r.layer) : r.layer;
    };
    for (const auto& layer : composite.layers) visit(layer);
    for (const CompositeChild& child : composite.children) visit(child.shapes);
    if (!top) return 0;
    // At the i32 maximum the value saturates instead of overflowing, so later additions share that
    // layer.
    return *top == std::numeric_limits<std::int32_t>::max() ? *top : *top + 1;
}

Status check_child_name_free(const CompositeScene& composite, const std::optional<std::string>& name) {
    // Because an empty name returns early, only named children can match the optional comparison
    // below.
    if (!name) return {};
    const bool taken = std::ranges::any_of(composite.children,
                                           [&name](const CompositeChild& child) { return child.name == name; });
    if (taken) return value_error("CompositeScene child " + quoted(*name) + " already exists");
    return {};
}

Status add_composite_layer(CompositeScene& composite, std::vector<ShapeRecord> records) {
    // The ids are checked before push_back, so a failure leaves the layers unchanged.
    if (auto s = check_new_composite_records(composite, records, "CompositeScene.add_layer input"); !s) return s;
    composite.layers.push_back(std::move(records));
    return {};
}

Status add_composite_child(CompositeScene& composite, CompositeChild child) {
    // Both checks run before visible is forced on. The native check uses the child's own
    // transform.
    if (auto s = check_new_composite_records(composite, child.shapes, "CompositeScene.add_child input"); !s) return s;
    if (auto s = check_native_shapes(child.shapes, child.transform); !s) return s;
    child.visible = true;
    composite.children.push_back(std::move(child));
    return {};
}

Status move_child(CompositeScene& composite, std::string_view name, float x, float y) {
    // The position is checked before the lookup, so a non-finite position reports that error even
    // for an unknown name.
    if (!std::isfinite(x) || !std::isfinite(y)) return value_error("CompositeScene child position must be finite");
    auto child = find_child(composite, name);
    if (!child) return std::unexpected(child.error());
    // Only x and y change; scale, angle and opacity are kept. The copy is checked first, so a
    // refusal leaves the stored transform untouched.
    ChildTransform moved = (*child)->transform;
    moved.x = x;
    moved.y = y;
    if (auto s = check_native_shapes((*child)->shapes, moved); !s) return s;
    (*child)->transform = moved;
    return {};
}

Status show_child(CompositeScene& composite, std::string_view name, bool visible) {
    // Hiding a child does not free its ids or lower next_child_layer, because both still scan
    // hidden children.
    auto child = find_child(composite, name);
    if (!child) return std::unexpected(child.error());
    (*child)->visible = visible;
    return {};
}

Status set_child_opacity(CompositeScene& composite, std::string_view name, float opacity) {
    // Here the lookup comes first, so an unknown name is reported before a bad opacity.
    auto child = find_child(composite, name);
    if (!child) return std::unexpected(child.error());
    if (auto s = check_child_opacity(opacity); !s) return s;
    (*child)->transform.opacity = opacity;
    return {};
}

Status set_child_transform(CompositeScene& composite, std::string_view name, float x, float y, float scale,
                           std::optional<float> opacity, float angle) {
    auto child = find_child(composite, name);
    if (!child) return std::unexpected(child.error());
    // The aggregate fills fields in declaration order: x, y, scale, opacity, angle.
    const ChildTransform t{x, y, scale, opacity.value_or((*child)->transform.opacity), angle};
    // The stored transform is replaced only after both checks pass.
    if (auto s = check_child_transform(t); !s) return s;
    if (auto s = check_native_shapes((*child)->shapes, t); !s) return s;
    (*child)->transform = t;
    return {};
}

ShapeRecord transform_record(const ShapeRecord& record, const ChildTransform& t) {
    ShapeRecord out = record;
    const bool rotated = is_rotated(t.angle);
    // An unrotated rectangle keeps its kind. A rotated one is replaced by its corner polygon
    // before mapping, so the rotation can act on each corner.
    if (const auto* rect = std::get_if<prim::Rectangle>(&out.primitive); rect && rotated) {
        out.primitive = corner_polygon(*rect);
    }
    const float cos_a = std::cos(t.angle);
    const float sin_a = std::sin(t.angle);
    // Each point is rotated about the child's origin, then scaled, then translated. For example,
    // point (1,0) with angle π/2, scale 2 and offset (10,5) becomes (0,1), then (0,2), then about
    // (10,7). The second callback only scales single values.
    map_geometry(
        out.primitive,
        [&](float& x, float& y) {
            const float rx = x * cos_a - y * sin_a;
            const float ry = x * sin_a + y * cos_a;
            x = t.x + t.scale * rx;
            y = t.y + t.scale * ry;
        },
        [&t](float& v) { v *= t.scale; });
    // The child's opacity is passed to scale_opacity after the geometry is mapped.
    scale_opacity(out.primitive, t.opacity);
    return out;
}

std::vector<ShapeRecord> current_content(const CompositeScene& composite) {
    std::vector<ShapeRecord> content;
    // shape_count counts only visible children, which matches what the loop pushes.
    content.reserve(shape_count(composite));
    for (const auto& layer : composite.layers) content.insert(content.end(), layer.begin(), layer.end());
    for (const CompositeChild& child : composite.children) {
        if (!child.visible) continue;
        for (const ShapeRecord& r : child.shapes) content.push_back(transform_record(r, child.transform));
    }
    return content;
}

// Hidden children are counted here, unlike in shape_count.
std::size_t layer_count(const CompositeScene& composite) { return composite.layers.size() + composite.children.size(); }

std::size_t shape_count(const CompositeScene& composite) {
    std::size_t count = 0;
    for (const auto& layer : composite.layers) count += layer.size();
    for (const CompositeChild& child : composite.children) {
        if (child.visible) count += child.shapes.size();
    }
    return count;
}

Status add_composite_to_registry(std::vector<ShapeRecord>& registry, std::vector<ShapeRecord> content) {
    // The registry and the content go to append_new_records with this input label and duplicate
    // message.
    return append_new_records(registry, std::move(content), "add_composite input",
                              "add_composite shape is already present in the scene");
}

}  // namespace korvel
