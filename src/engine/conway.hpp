#pragma once
// Conway's Game of Life on a bounded grid: cells outside the grid count as dead.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/color.hpp"
#include "engine/error.hpp"
#include "engine/shape_record.hpp"
#include "os/interrupt.hpp"

namespace korvel {

inline constexpr std::uint32_t kMaxConwaySide = 4096;

struct ConwayBoard {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> cells;  // row-major, row 0 at the top; 1 alive, 0 dead
    std::vector<std::uint8_t> next;   // scratch for the next generation, swapped after each step
    std::uint64_t generation = 0;
};

// Seed "empty", "glider" or "random" (exact); the seed is checked before the size.
Result<ConwayBoard> make_conway_board(std::uint32_t width, std::uint32_t height, std::string_view seed,
                                      std::uint32_t random_seed);

// Advances n generations; allocates nothing. When the poller says stop, the board stays at the
// last whole generation reached.
void step_board(ConwayBoard& board, std::uint32_t n, InterruptPoller& poller);

std::size_t alive_count(const ConwayBoard& board);

// "Conway.to_image_layer: scale must be > 0".
Status check_square_scale(float scale);

// One square per alive cell, and per dead cell when `dead` is given, row by row from the top,
// each `scale` wide, the grid centred on the origin. Stops early, between rows, when the poller
// says so (the caller discards the squares).
Result<std::vector<prim::Rectangle>> cell_squares(const ConwayBoard& board, float scale, const Color& alive,
                                                  const std::optional<Color>& dead, InterruptPoller& poller);

}  // namespace korvel
