#pragma once
// Finishing a frame's render state: the duplicate-id rule, drawing order and pixel mapping.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/shape_record.hpp"

namespace korvel {

// The stored error text when a shape id occurs twice in a frame, else none.
std::optional<std::string> duplicate_id_error(const RenderState& state);

// Stable sort by (layer, shape id) ascending: earlier items are drawn underneath.
void sort_drawing_order(RenderState& state);

// Converts pixel coordinates (origin top-left, y down) of a width x height frame to world
// units; fractals and surfaces keep their own coordinates.
void map_pixels_to_world(RenderState& state, std::uint32_t width, std::uint32_t height);

}  // namespace korvel
