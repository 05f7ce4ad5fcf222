/*
 * Builds small shape records so animation tests can state ids, layers and alpha in one short call.
 * Shapes with the same id are otherwise identical, so a test changes only the fields it names. The
 * helpers read records back: the circle's alpha, and the ids in list order, which tests compare as
 * ordered lists.
 */
#pragma once
// Small records for the animation and timeline tests.
#include <cstdint>
#include <vector>

#include "engine/shape_record.hpp"

namespace korvel::testing {

// A red circle at the origin with radius 0.5; only the alpha of its colour varies, so fade tests
// can read progress straight off it.
inline ShapeRecord circle(std::uint64_t id, std::int32_t layer = 0, float alpha = 1.0f) {
    return {prim::Circle{0.0f, 0.0f, 0.5f, Color{1.0f, 0.0f, 0.0f, alpha}}, id, layer};
}

inline ShapeRecord square(std::uint64_t id, std::int32_t layer = 0) {
    return {prim::Rectangle{0.0f, 0.0f, 1.0f, 1.0f, Color{0.0f, 0.0f, 1.0f, 1.0f}}, id, layer};
}

// Lines are built on layer 0 with a fixed thickness of 0.01, which is what lets show-creation
// tests compare a shortened end point.
inline ShapeRecord line(std::uint64_t id, float x1, float y1, float x2, float y2) {
    return {prim::Line{x1, y1, x2, y2, 0.01f, Color{}}, id, 0};
}

// std::get throws std::bad_variant_access when the record is not a circle, so call this only on
// circle records.
inline float circle_alpha(const ShapeRecord& r) { return std::get<prim::Circle>(r.primitive).color.a; }

inline std::vector<std::uint64_t> ids_of(const std::vector<ShapeRecord>& shapes) {
    std::vector<std::uint64_t> ids;
    for (const ShapeRecord& r : shapes) ids.push_back(r.shape_id);
    return ids;
}

}  // namespace korvel::testing
