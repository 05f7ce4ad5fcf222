#pragma once
// Shape targets: a primitive, a (primitive, layer) tuple, a group, an object with pieces(),
// or any nesting of iterables of these, flattened depth first into shape records.
#include <pybind11/pybind11.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/shape_record.hpp"

namespace korvel::py_bind {

namespace py = pybind11;

inline constexpr int kMaxTargetDepth = 32;
inline constexpr std::size_t kMaxTargetShapes = 8192;

// Plain flattening (updater results, ShowCreation targets). Raises on failure.
std::vector<ShapeRecord> flatten_shape_target(py::handle target);

// Flattening where bare primitives take default_layer and (primitive, layer) tuples keep theirs.
std::vector<ShapeRecord> flatten_layer_target(py::handle target, std::int32_t default_layer);

}  // namespace korvel::py_bind
