#pragma once
// A table of rows x cols cells centred on the world origin; row 0 at the top.
#include <cstdint>

#include "engine/color.hpp"
#include "engine/error.hpp"
#include "engine/shape_record.hpp"
#include "os/interrupt.hpp"
#include "shapes/piece.hpp"

namespace korvel {

struct GridSpec {
    std::uint32_t rows, cols;
    float width, height;
    Color color;
    float thickness;
};

// Counts and sizes; the thickness is left to the pieces' own checks.
Status check_grid(const GridSpec& g);
// "cell index out of range: row={}, col={}, grid={}x{}".
Status check_cell_index(const GridSpec& g, std::uint32_t row, std::uint32_t col);
Point cell_center(const GridSpec& g, std::uint32_t row, std::uint32_t col);
// The cell's rectangle shrunk by the padding fraction on each side (at most 0.49).
prim::Rectangle cell_rect(const GridSpec& g, std::uint32_t row, std::uint32_t col, const Color& color, float padding);
// Horizontal lines top to bottom, then vertical lines left to right.
double grid_piece_count(const GridSpec& g);
// Stops early when the poller says so (the caller discards the pieces).
Result<shapes::Pieces> grid_pieces(const GridSpec& g, InterruptPoller& poller);

}  // namespace korvel
