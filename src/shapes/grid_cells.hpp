#pragma once
// A table of rows x cols cells centred on the world origin; row 0 at the top.
#include <cstdint>

#include "engine/color.hpp"
#include "engine/error.hpp"
#include "engine/shape_record.hpp"
#include "os/interrupt.hpp"
#include "shapes/declaration.hpp"
#include "shapes/piece.hpp"

namespace korvel {

struct GridParams {
    std::uint32_t rows, cols;
    float width, height;
    Color color;
    float thickness;
};

// Counts and sizes; the thickness is left to the pieces' own checks.
Status check_grid(const GridParams& g);
// "cell index out of range: row={}, col={}, grid={}x{}".
Status check_cell_index(const GridParams& g, std::uint32_t row, std::uint32_t col);
Point cell_center(const GridParams& g, std::uint32_t row, std::uint32_t col);
// The cell's rectangle shrunk by the padding fraction on each side (at most 0.49).
prim::Rectangle cell_rect(const GridParams& g, std::uint32_t row, std::uint32_t col, const Color& color, float padding);
// Horizontal lines top to bottom, then vertical lines left to right.
double grid_piece_count(const GridParams& g);
// Stops early when the poller says so (the caller discards the pieces).
Result<shapes::Pieces> grid_pieces(const GridParams& g, InterruptPoller& poller);

inline constexpr auto kGrid = shapes::declare<GridParams>(
    "Grid", "A table of rows x cols cells centred on the world origin, row 0 at the top.",
    "Grid lines of rows x cols equal cells over width x height, white by default.", &check_grid,
    std::array{
        shapes::Member{"cell_center", "(self, row: int, col: int) -> _Point", "The cell's centre (x, y)."},
        shapes::Member{"cell_rect", "(self, row: int, col: int, color: Optional[Color] = None, padding: float = 0.0) -> Rectangle",
                       "A new Rectangle filling the cell less `padding` (a fraction of the cell, at most 0.49) on "
                       "each side; the grid colour by default."},
        shapes::Member{"cell_text",
                       "(\n        self, row: int, col: int, content: str, size: float = 0.08, color: Optional[Color] = None\n"
                       "    ) -> Text",
                       "A new Text centred in the cell; the grid colour by default."},
        shapes::Member{"pieces", "(self) -> list[Line]",
                       "New Line pieces: the horizontal lines top to bottom, then the vertical ones."}},
    shapes::required("rows", &GridParams::rows, "Number of rows."),
    shapes::required("cols", &GridParams::cols, "Number of columns."),
    shapes::with_default("width", &GridParams::width, 1.6, "Total width (world units)."),
    shapes::with_default("height", &GridParams::height, 0.9, "Total height (world units)."),
    shapes::none_default("color", &GridParams::color, "Line colour, and the default of the cells' fills and texts (white when None)."),
    shapes::with_default("thickness", &GridParams::thickness, 0.005, "Line width (world units)."));

}  // namespace korvel
