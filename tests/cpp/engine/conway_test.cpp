/*
 * Checks the Conway board engine: construction and the order of its errors, glider and random
 * seeding, stepping with dead edges, stopping part-way through a step, and the squares produced
 * for drawing. Helpers build boards through make_conway_board and step them with a poller whose
 * check is empty, so nothing stops the work. Cells are read and written at index r * width + c,
 * and alive_cells reports them as (column, row) pairs in that row-major order. Every expected
 * vector below is listed in that order.
 */
#include "engine/conway.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace korvel {
namespace {

using Cell = std::pair<std::uint32_t, std::uint32_t>;  // (column, row)

// Construction failure is recorded as a non-fatal failure that carries the error's message, so the
// test goes on to the next check.
ConwayBoard board(std::uint32_t w, std::uint32_t h, const char* seed = "empty", std::uint32_t random_seed = 0) {
    auto made = make_conway_board(w, h, seed, random_seed);
    EXPECT_TRUE(made) << (made ? "" : made.error().message);
    return std::move(*made);
}

// For work that nothing interrupts.
InterruptPoller never{InterruptCheck{}};

// Shadows korvel::step_board by name inside this file, so tests that need their own poller call
// korvel::step_board explicitly.
void step_board(ConwayBoard& b, std::uint32_t n) { korvel::step_board(b, n, never); }

// Rows form the outer loop, so the result is sorted by row and then by column, and the glider's
// (1, 0) comes before (2, 1).
std::vector<Cell> alive_cells(const ConwayBoard& b) {
    std::vector<Cell> cells;
    for (std::uint32_t r = 0; r < b.height; ++r) {
        for (std::uint32_t c = 0; c < b.width; ++c) {
            if (b.cells[r * b.width + c]) cells.emplace_back(c, r);
        }
    }
    return cells;
}

// Coordinates must lie inside the board, because the index is computed directly.
void set_alive(ConwayBoard& b, std::initializer_list<Cell> cells) {
    for (auto [c, r] : cells) b.cells[r * b.width + c] = 1;
}

TEST(Conway, ConstructionErrorsInOrder) {
    struct Case {
        std::uint32_t w, h;
        const char* seed;
        const char* message;
    };
    // The table pins the order of the checks. The seed is checked first and is case-sensitive, so
    // {0, 0, "nope"} reports the seed. The lower bound comes before the upper, so {4097, 0}
    // reports ">= 1".
    const Case cases[] = {
        {5, 5, "Glider", "Conway: seed must be 'empty', 'glider', or 'random' (got 'Glider')"},
        {0, 0, "nope", "Conway: seed must be 'empty', 'glider', or 'random' (got 'nope')"},
        {0, 5, "glider", "Conway: width and height must be >= 1"},
        {4097, 0, "glider", "Conway: width and height must be >= 1"},
        {4097, 5, "glider", "Conway: width and height must be <= 4096"},
        {5, 4097, "empty", "Conway: width and height must be <= 4096"},
    };
    for (const Case& c : cases) {
        const auto made = make_conway_board(c.w, c.h, c.seed, 0);
        ASSERT_FALSE(made);
        EXPECT_EQ(made.error().kind, ErrorKind::Value);
        EXPECT_EQ(made.error().message, c.message);
    }
    // 4096 is an inclusive upper bound, and 1 is the smallest accepted size.
    EXPECT_TRUE(make_conway_board(4096, 1, "empty", 0));
}

TEST(Conway, GliderSeedKeepsTheCellsInsideTheGrid) {
    EXPECT_EQ(alive_cells(board(5, 5, "glider")), (std::vector<Cell>{{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}));
    // Glider cells that fall outside the grid are dropped. A 1x1 board keeps none, and a 2x2 board
    // keeps only (1, 0).
    EXPECT_TRUE(alive_cells(board(1, 1, "glider")).empty());
    EXPECT_EQ(alive_cells(board(2, 2, "glider")), (std::vector<Cell>{{1, 0}}));
}

TEST(Conway, GliderMovesOneCellDiagonallyEveryFourSteps) {
    ConwayBoard b = board(5, 5, "glider");
    step_board(b, 4);
    // Every cell has moved by (+1, +1) from the seed's pattern.
    EXPECT_EQ(alive_cells(b), (std::vector<Cell>{{2, 1}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(b.generation, 4u);
    EXPECT_EQ(alive_count(b), 5u);
    // Stepping zero generations leaves the generation counter as it was.
    step_board(b, 0);
    EXPECT_EQ(b.generation, 4u);
}

TEST(Conway, EdgesAreDeadWithoutWrapAround) {
    // On a 3x1 row, the middle cell has two neighbours and survives, while each end has one and
    // dies. With one row, no dead cell has three neighbours. The middle cell then has none and
    // dies on the next step.
    ConwayBoard blinker = board(3, 1);
    set_alive(blinker, {{0, 0}, {1, 0}, {2, 0}});
    step_board(blinker, 1);
    EXPECT_EQ(alive_cells(blinker), (std::vector<Cell>{{1, 0}}));
    step_board(blinker, 1);
    EXPECT_TRUE(alive_cells(blinker).empty());

    ConwayBoard block = board(4, 4);
    set_alive(block, {{0, 0}, {1, 0}, {0, 1}, {1, 1}});  // in the corner: wrap-around would disturb it
    const auto before = alive_cells(block);
    // A block is a still life, so any number of steps leaves it unchanged when no edge cell wraps.
    step_board(block, 7);
    EXPECT_EQ(alive_cells(block), before);

    ConwayBoard lone = board(3, 3);
    // A single cell has no neighbours and dies.
    set_alive(lone, {{1, 1}});
    step_board(lone, 1);
    EXPECT_EQ(alive_count(lone), 0u);
}

TEST(Conway, AnInterruptedStepKeepsTheLastWholeGeneration) {
    // The largest allowed board, so a single generation is a lot of work to stop inside.
    ConwayBoard b = board(4096, 4096, "random", 7);
    const std::vector<std::uint8_t> before = b.cells;
    // Asked at the first poll (no interval): the stop comes inside the first generation.
    InterruptPoller stop_now{[] { return true; }, std::chrono::milliseconds(0)};
    // The generation stays 0 and the cells stay equal to the copy, so a partly computed generation
    // must never reach the board.
    korvel::step_board(b, std::numeric_limits<std::uint32_t>::max(), stop_now);
    EXPECT_EQ(b.generation, 0u);
    EXPECT_EQ(b.cells, before);

    int asked = 0;
    // The check returns true on its third call. With a zero interval every poll asks, so the stop
    // lands somewhere inside a generation.
    InterruptPoller stop_later{[&asked] { return ++asked == 3; }, std::chrono::milliseconds(0)};
    ConwayBoard small = board(64, 64, "random", 7);
    korvel::step_board(small, std::numeric_limits<std::uint32_t>::max(), stop_later);
    ConwayBoard replay = board(64, 64, "random", 7);
    // Replaying, without interruption, exactly as many generations as were completed must
    // reproduce the interrupted board.
    step_board(replay, static_cast<std::uint32_t>(small.generation));
    EXPECT_EQ(small.cells, replay.cells);  // whole generations only, whatever row it stopped in
}

// The seeding written out independently: the state starts at seed * 2654435761 + 2654435769
// (mod 2^32) and each cell takes the low bit after one 13/17/5 xorshift round.
TEST(Conway, RandomSeedFollowsTheXorshiftSequence) {
    // Seed 0 makes the start state the added constant alone, over 4 * 3 = 12 cells.
    const ConwayBoard b = board(4, 3, "random", 0);
    std::uint64_t s = 2654435769u;
    for (std::size_t i = 0; i < b.cells.size(); ++i) {
        // Masking to 32 bits makes the 64-bit variable behave like uint32 shifts that discard high
        // bits.
        s = (s ^ (s << 13)) & 0xffffffffu;
        s ^= s >> 17;
        s = (s ^ (s << 5)) & 0xffffffffu;
        EXPECT_EQ(b.cells[i], s & 1) << "cell " << i;
    }
    EXPECT_EQ(b.cells[0], 1);  // 2654435769 after one round is odd
    // Equal seeds give equal boards, and a different seed changes the board.
    EXPECT_EQ(board(64, 64, "random", 7).cells, board(64, 64, "random", 7).cells);
    EXPECT_NE(board(64, 64, "random", 7).cells, board(64, 64, "random", 8).cells);
    // The one seed whose state would be 0 starts from 1 instead.
    const std::uint32_t zero_state_seed = 2342946167u;
    // Confirms in uint32 arithmetic that this seed's start state wraps to exactly 0.
    ASSERT_EQ(zero_state_seed * 2654435761u + 2654435769u, 0u);
    const ConwayBoard from_one = board(8, 1, "random", zero_state_seed);
    // Uses uint32 directly, so overflow wraps without masking.
    std::uint32_t t = 1;
    for (std::size_t i = 0; i < 8; ++i) {
        t ^= t << 13;
        t ^= t >> 17;
        t ^= t << 5;
        EXPECT_EQ(from_one.cells[i], t & 1u);
    }
}

TEST(Conway, CellSquaresAreCentredRowZeroAtTheTop) {
    const ConwayBoard empty = board(3, 2);
    const Color grey{0.5f, 0.5f, 0.5f, 1};
    // Centres follow (c - (w - 1) / 2) * scale and ((h - 1) / 2 - r) * scale. Cell (0, 0) on the
    // 3x2 board gives (-0.02, 0.01), so row 0 is drawn at positive y.
    const auto squares = cell_squares(empty, 0.02f, kWhite, grey, never);
    ASSERT_TRUE(squares);
    const float expected[][2] = {{-0.02f, 0.01f}, {0, 0.01f}, {0.02f, 0.01f}, {-0.02f, -0.01f}, {0, -0.01f}, {0.02f, -0.01f}};
    ASSERT_EQ(squares->size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR((*squares)[i].cx, expected[i][0], 1e-7f) << i;
        EXPECT_NEAR((*squares)[i].cy, expected[i][1], 1e-7f) << i;
        EXPECT_EQ((*squares)[i].width, 0.02f);
        EXPECT_EQ((*squares)[i].height, 0.02f);
        EXPECT_EQ((*squares)[i].color.r, 0.5f);
    }
    // With no dead colour, dead cells produce no squares, so an empty board yields an empty list.
    EXPECT_TRUE(cell_squares(empty, 0.02f, kWhite, std::nullopt, never)->empty());

    ConwayBoard some = board(3, 2);
    set_alive(some, {{2, 0}, {0, 1}});
    // At scale 1, (2, 0) is centred at (1, 0.5) and (0, 1) at (-1, -0.5), in row-major order.
    const auto alive_only = cell_squares(some, 1.0f, kRed, std::nullopt, never);
    ASSERT_EQ(alive_only->size(), 2u);
    EXPECT_EQ((*alive_only)[0].cx, 1.0f);
    EXPECT_EQ((*alive_only)[0].cy, 0.5f);
    EXPECT_EQ((*alive_only)[1].cx, -1.0f);
    EXPECT_EQ((*alive_only)[1].cy, -0.5f);
    EXPECT_EQ((*alive_only)[1].color.r, 1.0f);
    // With a dead colour, all six cells are drawn. Index 2 is the alive (2, 0) in red, and index 1
    // is the dead (1, 0) in black.
    const auto mixed = cell_squares(some, 1.0f, kRed, kBlack, never);
    ASSERT_EQ(mixed->size(), 6u);
    EXPECT_EQ((*mixed)[2].color.r, 1.0f);
    EXPECT_EQ((*mixed)[1].color.r, 0.0f);

    // Zero, negative and NaN scales all fail with the same message.
    for (float scale : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        const auto refused = cell_squares(some, scale, kWhite, std::nullopt, never);
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error().message, "Conway.to_image_layer: scale must be > 0");
    }
}

}  // namespace
}  // namespace korvel
