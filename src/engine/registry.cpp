/*
 * Keeps the list of shape records free of repeated shape ids and picks the layer for a new record.
 * add_to_registry appends a batch through append_new_records, which gathers the present ids and
 * runs check_new_ids before moving anything in, so a rejected batch leaves the list as it was.
 * default_layer places new work one above the highest layer.
 */
#include "engine/registry.hpp"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "engine/messages.hpp"

namespace korvel {

Result<std::int32_t> default_layer(std::span<const ShapeRecord> registry) {
    if (registry.empty()) return 0;
    // Layers 2, 7 and 5 give top 7 and result 8; the overflow check keeps top + 1 from wrapping.
    const auto top = std::ranges::max(registry, {}, &ShapeRecord::layer).layer;
    if (top == std::numeric_limits<std::int32_t>::max()) return value_error("add_layer layer index overflowed i32");
    return top + 1;
}

std::optional<std::uint64_t> first_repeated_id(std::span<const ShapeRecord> records) {
    // Most lists have no repeat: a sorted copy of the ids answers that cheaply, and only
    // then is the walk in order needed to name the first repeat.
    std::vector<std::uint64_t> ids;
    ids.reserve(records.size());
    for (const ShapeRecord& r : records) ids.push_back(r.shape_id);
    std::ranges::sort(ids);
    // Ids 4, 9, 4 sort to 4, 4, 9, so a repeat exists, and the ordered walk below returns 4.
    if (std::ranges::adjacent_find(ids) == ids.end()) return std::nullopt;

    std::unordered_set<std::uint64_t> seen;
    seen.reserve(records.size());
    for (const ShapeRecord& r : records) {
        if (!seen.insert(r.shape_id).second) return r.shape_id;
    }
    return std::nullopt;
}

Status check_unique_ids(std::span<const ShapeRecord> records, std::string_view label) {
    if (first_repeated_id(records)) return value_error(contains_duplicate_ids(label));
    return {};
}

bool contains_shape_id(std::span<const ShapeRecord> registry, std::uint64_t shape_id) {
    // Linear in the registry size; no index is kept.
    return std::ranges::any_of(registry, [shape_id](const ShapeRecord& r) { return r.shape_id == shape_id; });
}

Status check_new_ids(std::span<const ShapeRecord> records, const std::unordered_set<std::uint64_t>& present,
                     std::string_view label, std::string_view already_present) {
    // Repeats within the batch are reported with label before any clash with ids already present.
    if (auto s = check_unique_ids(records, label); !s) return s;
    for (const ShapeRecord& r : records) {
        if (present.contains(r.shape_id)) return value_error(std::string(already_present));
    }
    return {};
}

Status append_new_records(std::vector<ShapeRecord>& registry, std::vector<ShapeRecord> records,
                          std::string_view label, std::string_view already_present) {
    std::unordered_set<std::uint64_t> present;
    present.reserve(registry.size());
    for (const ShapeRecord& r : registry) present.insert(r.shape_id);
    if (auto s = check_new_ids(records, present, label, already_present); !s) return s;
    // Records are moved in their given order, and only after all checks pass.
    registry.insert(registry.end(), std::make_move_iterator(records.begin()), std::make_move_iterator(records.end()));
    return {};
}

Status add_to_registry(std::vector<ShapeRecord>& registry, std::vector<ShapeRecord> records) {
    return append_new_records(registry, std::move(records), "add_layer input",
                              "add_layer shape is already present in the scene");
}

}  // namespace korvel
