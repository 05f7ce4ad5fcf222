/*
 * Computes the geometry of a grid centred on the origin, with y up and row 0 at the top. Each cell
 * measures width/cols by height/rows. From that size come the cell centres, the padded cell
 * rectangles and the grid lines. `grid_pieces` first checks the piece count, then emits rows+1
 * horizontal lines followed by cols+1 vertical lines.
 */
#include "shapes/grid_cells.hpp"

#include <algorithm>
#include <string>

namespace korvel {

namespace {

float cell_w(const GridParams& g) { return g.width / static_cast<float>(g.cols); }
float cell_h(const GridParams& g) { return g.height / static_cast<float>(g.rows); }

}  // namespace

Status check_grid(const GridParams& g) {
    // `cell_w` and `cell_h` divide by cols and rows, so they rely on this check passing first.
    if (g.rows == 0 || g.cols == 0) return value_error("rows and cols must be >= 1");
    if (g.width <= 0.0f || g.height <= 0.0f) return value_error("width and height must be > 0");
    return {};
}

Status check_cell_index(const GridParams& g, std::uint32_t row, std::uint32_t col) {
    if (row >= g.rows || col >= g.cols) {
        return value_error("cell index out of range: row=" + std::to_string(row) + ", col=" + std::to_string(col) +
                           ", grid=" + std::to_string(g.rows) + "x" + std::to_string(g.cols));
    }
    return {};
}

// For example, with 1.6 x 0.9 and 3 rows by 4 cols, each cell is 0.4 by 0.3. Cell (0, 0) then
// centres at (-0.8 + 0.2, 0.45 - 0.15) = (-0.6, 0.3).
Point cell_center(const GridParams& g, std::uint32_t row, std::uint32_t col) {
    const float w = cell_w(g), h = cell_h(g);
    return {static_cast<float>(col) * w - 0.5f * g.width + w / 2.0f,
            0.5f * g.height - static_cast<float>(row) * h - h / 2.0f};
}

prim::Rectangle cell_rect(const GridParams& g, std::uint32_t row, std::uint32_t col, const Color& color, float padding) {
    // Padding is clamped to [0, 0.49], giving f = 1 - 2p. A padding of 0.1 gives 0.8, a negative
    // padding gives 1, and 0.7 is clamped to give 0.02.
    const float f = 1.0f - 2.0f * std::min(std::max(padding, 0.0f), 0.49f);
    const Point c = cell_center(g, row, col);
    return prim::Rectangle{c.x, c.y, f * cell_w(g), f * cell_h(g), color};
}

// There are rows+1 plus cols+1 lines. The sum is taken in double so that large uint32 counts
// cannot wrap.
double grid_piece_count(const GridParams& g) { return static_cast<double>(g.rows) + g.cols + 2.0; }

Result<shapes::Pieces> grid_pieces(const GridParams& g, InterruptPoller& poller) {
    // The error names whichever of rows and cols is larger.
    if (auto s = shapes::check_piece_count(g.rows >= g.cols ? "Grid.rows" : "Grid.cols", grid_piece_count(g)); !s) {
        return std::unexpected(s.error());
    }
    const float w = cell_w(g), h = cell_h(g);
    const float half_w = g.width / 2.0f, half_h = g.height / 2.0f;
    shapes::Pieces pieces;
    pieces.reserve(static_cast<std::size_t>(grid_piece_count(g)));
    // The poller is asked before each line. A stop returns the partial vector as success, not as
    // an error.
    for (std::uint32_t i = 0; i <= g.rows && !poller.poll(); ++i) {
        const float y = half_h - static_cast<float>(i) * h;
        pieces.push_back(prim::Line{-half_w, y, half_w, y, g.thickness, g.color});
    }
    for (std::uint32_t j = 0; j <= g.cols && !poller.poll(); ++j) {
        const float x = static_cast<float>(j) * w - half_w;
        // The line runs from the top edge down to -half_h.
        pieces.push_back(prim::Line{x, half_h, x, half_h - g.height, g.thickness, g.color});
    }
    return pieces;
}

}  // namespace korvel
