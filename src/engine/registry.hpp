#pragma once
// The scene's shape registry: ordered records, no two sharing a shape id.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/error.hpp"
#include "engine/shape_record.hpp"

namespace korvel {

// The layer bare shapes take in add_layer: 0 for an empty registry, else one above the largest.
Result<std::int32_t> default_layer(std::span<const ShapeRecord> registry);

// The first shape id that occurs a second time, walking the records in order.
std::optional<std::uint64_t> first_repeated_id(std::span<const ShapeRecord> records);

// "{label} contains duplicate shape ids" when any id occurs twice.
Status check_unique_ids(std::span<const ShapeRecord> records, std::string_view label);

// Checks records about to join a collection whose ids are `present`: "{label} contains duplicate
// shape ids" when two records share an id, else `already_present` when one is in `present`.
Status check_new_ids(std::span<const ShapeRecord> records, const std::unordered_set<std::uint64_t>& present,
                     std::string_view label, std::string_view already_present);

bool contains_shape_id(std::span<const ShapeRecord> registry, std::uint64_t shape_id);

// check_new_ids against the registry, then the append; on any error the registry is unchanged.
Status append_new_records(std::vector<ShapeRecord>& registry, std::vector<ShapeRecord> records,
                          std::string_view label, std::string_view already_present);

// add_layer's checks and append; on any error the registry is unchanged.
Status add_to_registry(std::vector<ShapeRecord>& registry, std::vector<ShapeRecord> records);

}  // namespace korvel
