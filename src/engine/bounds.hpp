#pragma once
// Axis-aligned bounds of single primitives, for layout. Each function checks the fields it
// reads (with the constructors' messages) because setters store values unchecked.
#include <optional>
#include <span>
#include <string_view>

#include "engine/error.hpp"
#include "engine/shape_record.hpp"

namespace korvel {

struct Bounds {
    float min_x, max_x, min_y, max_y;
};

// The size estimate of text-like content: half a size high, 0.275 size wide per visible
// character (at least one), between a quarter and three sizes from the centre to each side.
Bounds text_estimate(float cx, float cy, float size, std::string_view content);

Result<Bounds> circle_bounds(const prim::Circle& c);
Result<Bounds> dot_bounds(float cx, float cy, float radius);
Result<Bounds> rectangle_bounds(const prim::Rectangle& r);
Result<Bounds> line_bounds(const prim::Line& l);
// No bounds for fewer than three points.
Result<std::optional<Bounds>> polygon_bounds(std::span<const Point> points);
// Text, Tex and Svg ("{cls}.cx", "{cls}.cy", "{cls}.size"); Tex also checks its font_size first.
Result<Bounds> text_bounds(std::string_view cls, float cx, float cy, float size, std::string_view content);
Result<Bounds> tex_bounds(float cx, float cy, float size, float font_size, std::string_view content);
// Covers every command coordinate (control points too), widened by half the thickness;
// no bounds without commands.
Result<std::optional<Bounds>> stroked_path_bounds(const prim::StrokedPath& path);

}  // namespace korvel
