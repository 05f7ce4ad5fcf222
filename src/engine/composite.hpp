#pragma once
// Composite scenes: an off-timeline picture made of plain layers and named children, each
// child a group of records with its own translation, uniform scale, rotation, opacity and
// visibility. Its current content is copied into a scene's registry.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/error.hpp"
#include "engine/shape_record.hpp"

namespace korvel {

struct ChildTransform {
    float x = 0.0f;
    float y = 0.0f;
    float scale = 1.0f;
    float opacity = 1.0f;
    float angle = 0.0f;
};

struct CompositeChild {
    std::vector<ShapeRecord> shapes;  // in the child's own coordinates
    std::optional<std::string> name;  // none: an anonymous child
    ChildTransform transform;
    bool visible = true;
};

struct CompositeScene {
    std::vector<std::vector<ShapeRecord>> layers;
    std::vector<CompositeChild> children;
};

// x, y and angle finite; scale finite and > 0; opacity finite and in [0, 1].
Status check_child_transform(const ChildTransform& t);

// Whether `records` may be drawn under a non-identity position, scale or angle: records that
// keep native coordinates (fractals, surfaces) refuse any, Text refuses a rotation.
Status check_native_shapes(std::span<const ShapeRecord> records, const ChildTransform& t);

// The layer add_layer gives bare shapes: the number of layers so far.
std::int32_t next_layer_index(const CompositeScene& composite);
// The layer add_child gives bare shapes: one above the largest layer of any record (kept at
// the largest i32), or 0 for an empty composite.
std::int32_t next_child_layer(const CompositeScene& composite);

// Refuses a name that a child already has.
Status check_child_name_free(const CompositeScene& composite, const std::optional<std::string>& name);

// Appends a layer, after the duplicate checks.
Status add_composite_layer(CompositeScene& composite, std::vector<ShapeRecord> records);
// Appends a visible child, after the duplicate checks and the native-shape check.
Status add_composite_child(CompositeScene& composite, CompositeChild child);

Status move_child(CompositeScene& composite, std::string_view name, float x, float y);
Status show_child(CompositeScene& composite, std::string_view name, bool visible);
Status set_child_opacity(CompositeScene& composite, std::string_view name, float opacity);
// A missing opacity keeps the child's current one.
Status set_child_transform(CompositeScene& composite, std::string_view name, float x, float y, float scale,
                           std::optional<float> opacity, float angle);

// A record as it shows under a child's transform.
ShapeRecord transform_record(const ShapeRecord& record, const ChildTransform& t);

// The layers in order, then each visible child's records, transformed.
std::vector<ShapeRecord> current_content(const CompositeScene& composite);

std::size_t layer_count(const CompositeScene& composite);
std::size_t shape_count(const CompositeScene& composite);

// Scene.add_composite: the content's ids must be unique and new to the registry.
Status add_composite_to_registry(std::vector<ShapeRecord>& registry, std::vector<ShapeRecord> content);

}  // namespace korvel
