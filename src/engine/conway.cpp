/*
 * Builds a bounded Game of Life board, advances it generation by generation and turns its cells
 * into squares. make_conway_board sizes cells and next equally, and step_board relies on that to
 * write each generation into next and swap the two. Stepping polls an InterruptPoller between
 * rows, so a stop never leaves a half-written generation in cells. cell_squares maps the row-major
 * grid to rectangles centred on the origin.
 */
#include "engine/conway.hpp"

#include <algorithm>
#include <string>

namespace korvel {
namespace {

void seed_glider(ConwayBoard& board) {
    constexpr std::uint32_t kCells[][2] = {{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};  // (column, row)
    for (const auto& [column, row] : kCells) {
        // Cells outside the board are skipped, so small boards get a clipped glider. A 1x1 board
        // gets no live cell; a 2x3 board gets (1,0), (0,2) and (1,2).
        if (column < board.width && row < board.height) board.cells[std::size_t{row} * board.width + column] = 1;
    }
}

// A 32-bit xorshift generator started from the golden-ratio multiple of the seed.
void seed_random(ConwayBoard& board, std::uint32_t random_seed) {
    std::uint32_t s = random_seed * 2654435761u + 2654435769u;
    // A xorshift state of zero stays zero forever, so zero is replaced by 1.
    if (s == 0) s = 1;
    for (std::uint8_t& cell : board.cells) {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // The lowest bit of each successive state decides one cell.
        cell = s & 1u;
    }
}

}  // namespace

Result<ConwayBoard> make_conway_board(std::uint32_t width, std::uint32_t height, std::string_view seed,
                                      std::uint32_t random_seed) {
    // The match is exact and case-sensitive, and it is checked before the size.
    if (seed != "empty" && seed != "glider" && seed != "random") {
        return value_error("Conway: seed must be 'empty', 'glider', or 'random' (got '" + std::string(seed) + "')");
    }
    if (width == 0 || height == 0) return value_error("Conway: width and height must be >= 1");
    if (width > kMaxConwaySide || height > kMaxConwaySide) {
        return value_error("Conway: width and height must be <= 4096");
    }
    // The cell count is computed in size_t.
    const std::size_t count = std::size_t{width} * height;
    ConwayBoard board{width, height, std::vector<std::uint8_t>(count, 0), std::vector<std::uint8_t>(count, 0), 0};
    if (seed == "glider") seed_glider(board);
    if (seed == "random") seed_random(board, random_seed);
    return board;
}

void step_board(ConwayBoard& board, std::uint32_t n, InterruptPoller& poller) {
    const std::size_t w = board.width;
    const std::size_t h = board.height;
    // Polling reads the clock: often enough for ~50 ms, rarely enough to cost nothing.
    constexpr std::size_t kCellsBetweenPolls = 4096;
    std::size_t cells_since_poll = 0;
    for (std::uint32_t generation = 0; generation < n; ++generation) {
        const std::uint8_t* cells = board.cells.data();
        std::uint8_t* next = board.next.data();
        for (std::size_t r = 0; r < h; ++r) {
            // The counter grows by a whole row and persists across generations, so polls happen at
            // most once per row. With width 100, a poll comes every 41 rows (4100 ≥ 4096).
            if ((cells_since_poll += w) >= kCellsBetweenPolls) {
                cells_since_poll = 0;
                // Returning here leaves cells and generation untouched, because only next has been
                // written.
                if (poller.poll()) return;  // `next` is scratch: the board keeps its generation
            }
            // The neighbourhood is clamped to the grid, with no wrap-around.
            const std::size_t r0 = r == 0 ? 0 : r - 1;
            const std::size_t r1 = std::min(r + 1, h - 1);
            for (std::size_t c = 0; c < w; ++c) {
                const std::size_t c0 = c == 0 ? 0 : c - 1;
                const std::size_t c1 = std::min(c + 1, w - 1);
                const std::uint8_t self = cells[r * w + c];
                // The 3x3 loop includes the cell itself, so starting at -self cancels it. For
                // example, a live cell with two live neighbours sums 3, minus 1, giving 2, and
                // survives.
                int around = -self;
                for (std::size_t rr = r0; rr <= r1; ++rr) {
                    for (std::size_t cc = c0; cc <= c1; ++cc) around += cells[rr * w + cc];
                }
                // A cell is born with 3 neighbours and survives with 2 or 3.
                next[r * w + c] = around == 3 || (self && around == 2) ? 1 : 0;
            }
        }
        // The swap turns the previous generation into scratch without allocating.
        board.cells.swap(board.next);
        ++board.generation;
    }
}

std::size_t alive_count(const ConwayBoard& board) {
    return static_cast<std::size_t>(std::ranges::count(board.cells, std::uint8_t{1}));
}

Status check_square_scale(float scale) {
    // This refuses NaN, 0 and negative scales; infinity passes.
    if (!(scale > 0.0f)) return value_error("Conway.to_image_layer: scale must be > 0");
    return {};
}

Result<std::vector<prim::Rectangle>> cell_squares(const ConwayBoard& board, float scale, const Color& alive,
                                                  const std::optional<Color>& dead, InterruptPoller& poller) {
    if (auto s = check_square_scale(scale); !s) return std::unexpected(s.error());
    // x0 and y0 are the centre of the top-left cell. For example, width 4, height 2 and scale 2
    // give x0 = -3 and y0 = 1, so the columns sit at -3, -1, 1 and 3, and the rows at 1 and -1.
    const float x0 = scale * 0.5f - static_cast<float>(board.width) * scale * 0.5f;
    const float y0 = static_cast<float>(board.height) * scale * 0.5f - scale * 0.5f;
    std::vector<prim::Rectangle> squares;
    squares.reserve(dead ? board.cells.size() : alive_count(board));
    // The poll runs before each row. A stop returns the partial vector as a success.
    for (std::uint32_t r = 0; r < board.height && !poller.poll(); ++r) {
        for (std::uint32_t c = 0; c < board.width; ++c) {
            const bool is_alive = board.cells[std::size_t{r} * board.width + c] != 0;
            if (!is_alive && !dead) continue;
            const float cx = static_cast<float>(c) * scale + x0;
            const float cy = y0 - static_cast<float>(r) * scale;
            squares.push_back({cx, cy, scale, scale, is_alive ? alive : *dead});
        }
    }
    return squares;
}

}  // namespace korvel
