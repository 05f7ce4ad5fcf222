/*
 * Checks the scene registry and render-state helpers: choosing a layer one above the highest,
 * adding shapes with id checks, finding the first repeated id, sorting into drawing order, and
 * mapping pixel coordinates to world coordinates for a given frame size.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/registry.hpp"
#include "engine/render_state.hpp"

namespace korvel {
namespace {

// A white circle record. id and layer become the record's shape id and layer; the rest are the
// center and radius.
ShapeRecord circle(std::uint64_t id, std::int32_t layer = 0, float x = 0, float y = 0, float r = 1) {
    return {prim::Circle{x, y, r, kWhite}, id, layer};
}

TEST(Registry, DefaultLayerIsOneAboveTheTop) {
    std::vector<ShapeRecord> registry;
    EXPECT_EQ(*default_layer(registry), 0);
    registry = {circle(1, 3), circle(2, -7)};
    // Layers 3 and -7 give max + 1 = 4. An empty registry gives 0, and a layer at the i32 maximum
    // gives an error instead of wrapping.
    EXPECT_EQ(*default_layer(registry), 4);
    registry.push_back(circle(3, std::numeric_limits<std::int32_t>::max()));
    EXPECT_EQ(default_layer(registry).error().message, "add_layer layer index overflowed i32");
}

TEST(Registry, AddRejectsRepeatsAndLeavesRegistryUnchanged) {
    std::vector<ShapeRecord> registry{circle(1)};
    auto s = add_to_registry(registry, {circle(2), circle(2)});
    EXPECT_EQ(s.error().message, "add_layer input contains duplicate shape ids");
    s = add_to_registry(registry, {circle(3), circle(1)});
    EXPECT_EQ(s.error().message, "add_layer shape is already present in the scene");
    // Both rejected calls leave the single record in place. The accepted call appends in input
    // order, so 3 lands before 2.
    EXPECT_EQ(registry.size(), 1u);
    ASSERT_TRUE(add_to_registry(registry, {circle(3), circle(2)}));
    ASSERT_EQ(registry.size(), 3u);
    EXPECT_EQ(registry[1].shape_id, 3u);
    EXPECT_EQ(registry[2].shape_id, 2u);
}

TEST(RenderState, FirstRepeatInWalkOrderIsNamed) {
    RenderState state{circle(5), circle(9), circle(7), circle(9), circle(5)};
    // Walking 5, 9, 7, 9, 5, id 9 repeats at the fourth record, before 5 repeats at the fifth, so
    // 9 is named. With the last two removed no id repeats, and the result is empty.
    EXPECT_EQ(*duplicate_id_error(state),
              "render state contains duplicate shape id 9; dynamic and updater callbacks must return fresh shapes");
    state.pop_back();
    state.pop_back();
    EXPECT_FALSE(duplicate_id_error(state));
}

TEST(RenderState, DrawingOrderIsLayerThenIdAndStable) {
    RenderState state{circle(30, 1), circle(20, 0), circle(10, 1), circle(40, -5), circle(20, 0, 7)};
    sort_drawing_order(state);
    // Sorted by layer first, so the layer -5 record leads, and layer 1's ids 30 and 10 come out as
    // 10, 30.
    const std::pair<std::uint64_t, std::int32_t> expected[] = {{40, -5}, {20, 0}, {20, 0}, {10, 1}, {30, 1}};
    for (std::size_t i = 0; i < state.size(); ++i) {
        EXPECT_EQ(state[i].shape_id, expected[i].first);
        EXPECT_EQ(state[i].layer, expected[i].second);
    }
    // Equal keys keep their order: the first (20, 0) had x = 0, the second x = 7.
    EXPECT_EQ(std::get<prim::Circle>(state[1].primitive).x, 0.0f);
    EXPECT_EQ(std::get<prim::Circle>(state[2].primitive).x, 7.0f);
}

TEST(RenderState, PixelMappingOfA640x480Frame) {
    prim::Mandelbrot fractal{320, 240, 2, 50, kWhite, kBlack, 1};
    prim::StrokedPath path{{PathCommand::move_to(0, 480), PathCommand::close()}, kWhite, 24};
    RenderState state{circle(1, 0, 320, 240, 24), {prim::Line{640, 0, 0, 0, 48, kWhite}, 2, 0},
                      {fractal, 3, 0}, {path, 4, 0}};
    map_pixels_to_world(state, 640, 480);
    // For this 640x480 frame the center maps to the origin, 240 pixels make one unit and y is
    // flipped. So (320,240) goes to (0,0), radius 24 to 0.1, x = 640 to 320/240 = 1.3333334, y = 0
    // to 1 and y = 480 to -1. The Mandelbrot center is left in its own coordinates.
    const auto& c = std::get<prim::Circle>(state[0].primitive);
    EXPECT_EQ(c.x, 0.0f);
    EXPECT_EQ(c.y, 0.0f);
    EXPECT_EQ(c.radius, 0.1f);
    const auto& l = std::get<prim::Line>(state[1].primitive);
    EXPECT_EQ(l.x1, 1.3333334f);
    EXPECT_EQ(l.y1, 1.0f);
    EXPECT_EQ(l.thickness, 0.2f);
    const auto& m = std::get<prim::Mandelbrot>(state[2].primitive);
    EXPECT_EQ(m.cx, 320.0f);
    EXPECT_EQ(m.cy, 240.0f);
    const auto& p = std::get<prim::StrokedPath>(state[3].primitive);
    EXPECT_EQ(p.commands[0].v[0], -1.3333334f);
    EXPECT_EQ(p.commands[0].v[1], -1.0f);
    EXPECT_EQ(p.commands[1].v[0], 0.0f);  // Close carries no point
    EXPECT_EQ(p.thickness, 0.1f);
}

}  // namespace
}  // namespace korvel
