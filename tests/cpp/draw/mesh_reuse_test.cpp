/*
 * Checks that DrawListBuilder, which keeps state from one build call to the next, produces the
 * same draw lists as a fresh build_draw_list on the same state, while handing back the very mesh
 * object for records that did not change. Records are changed one step at a time. The tests count
 * shared mesh pointers across builds in both mesh forms. They also drive an InterruptPoller whose
 * callback decides when a build stops, between items or partway through a fill. Because the
 * builder carries its reuse state between calls, the order of builds within each test matters.
 */
#include "draw/mesh_reuse.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "draw/draw_list.hpp"
#include "mesh_geometry.hpp"

namespace korvel {
namespace {

using namespace korvel::test;

// The sizes are compared first so memcmp reads within both vertex arrays. Comparing bytes makes
// two meshes equal only when every vertex field has identical bits, which a reused mesh must
// reproduce exactly.
bool same_bytes(const Mesh& a, const Mesh& b) {
    return a.vertices.size() == b.vertices.size() && a.indices == b.indices &&
           std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(MeshVertex)) == 0;
}

// The reference is built from scratch, with no reuse. Items must agree in kind, and mesh items
// must agree byte for byte; items of other kinds are compared only by kind.
void expect_same_draw_list(const DrawList& built, const RenderState& state) {
    const DrawList fresh = build_draw_list(state, Camera{});
    ASSERT_EQ(built.size(), fresh.size());
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        ASSERT_EQ(built[i].index(), fresh[i].index()) << i;
        if (const SharedMesh* m = std::get_if<SharedMesh>(&fresh[i])) {
            EXPECT_TRUE(same_bytes(*std::get<SharedMesh>(built[i]), **m)) << i;
        }
    }
}

// std::get throws if record i holds another primitive, which fails the step that asked for the
// wrong kind.
template <class Kind>
Kind& as(RenderState& state, std::size_t i) {
    return std::get<Kind>(state[i].primitive);
}

TEST(DrawListBuilder, FramesAfterFramesMatchFreshDrawLists) {
    // The square feeds both an outline and a stroked path, and step 3 adds a record built from the
    // outline's commands, so several records start from the same command list.
    const SharedVector<PathCommand> square = std::vector<PathCommand>{
        PathCommand::move_to(0, 0), PathCommand::line_to(1, 0), PathCommand::quad_to(1.5f, 0.5f, 1, 1),
        PathCommand::line_to(0, 1), PathCommand::close()};
    RenderState state{
        {prim::Outline{square, kWhite}, 1, 0},
        {prim::StrokedPath{square, kRed, 0.1f}, 2, 0},
        {prim::Polygon{{{0, 0}, {1, 0}, {0, 1}}, kRed}, 3, 0},
        {prim::Circle{0, 0, 0.5f, kRed}, 4, 0},
        {prim::Text{0, 0, 0.1f, kRed, "x", 0}, 5, 0},
    };
    // One builder serves every step, so each build may reuse meshes from the one before.
    DrawListBuilder builder;
    InterruptPoller never{InterruptCheck{}};
    // Each step changes what a frame may change; every other record stays as it was.
    const std::vector<void (*)(RenderState&)> steps{
        [](RenderState&) {},
        [](RenderState& s) { as<prim::Outline>(s, 0).color.a = 0.5f; },
        [](RenderState& s) { as<prim::StrokedPath>(s, 1).thickness = 0.2f; },
        [](RenderState& s) { s.push_back({prim::Outline{as<prim::Outline>(s, 0).commands, kRed}, 6, 0}); },
        [](RenderState& s) { as<prim::Outline>(s, 0).commands[1] = PathCommand::line_to(2, 0); },  // in place
        [](RenderState& s) { as<prim::Polygon>(s, 2).points[0] = Point{-1, 0}; },
        [](RenderState& s) { as<prim::StrokedPath>(s, 1).color = kWhite; },
        [](RenderState& s) { s.erase(s.begin()); },
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Steps accumulate. Step 0 changes nothing, so the first build starts from an empty
        // builder. Step 7 erases record 0, so every remaining record moves down one index.
        steps[i](state);
        SCOPED_TRACE(i);
        expect_same_draw_list(builder.build(state, Camera{}, MeshForm::Triangles, never), state);
        // Building the same state again must still match, so a repeated frame cannot disturb what
        // the builder keeps.
        expect_same_draw_list(builder.build(state, Camera{}, MeshForm::Triangles, never), state);  // a frame repeated
    }
}

// Returns the address of the shared mesh, so two lists can be compared for holding the same object
// rather than equal contents.
const Mesh* mesh_object(const DrawList& items, std::size_t i) { return &*std::get<SharedMesh>(items[i]); }

TEST(DrawListBuilder, UnchangedRecordsShareOneMeshAcrossFrames) {
    const SharedVector<PathCommand> path = std::vector<PathCommand>{
        PathCommand::move_to(0, 0), PathCommand::line_to(1, 0), PathCommand::line_to(0, 1), PathCommand::close()};
    RenderState state{
        {prim::Outline{path, kWhite}, 1, 0},
        {prim::StrokedPath{path, kRed, 0.1f}, 2, 0},
        {prim::Polygon{{{0, 0}, {1, 0}, {0.5f, 0.2f}, {0, 1}}, kRed}, 3, 0},
    };
    DrawListBuilder builder;
    InterruptPoller never{InterruptCheck{}};
    // Both mesh forms run on the same builder. The colour is restored at the end of each pass, so
    // the FillEdges pass starts from the same state.
    for (const MeshForm fills : {MeshForm::Triangles, MeshForm::FillEdges}) {
        SCOPED_TRACE(static_cast<int>(fills));
        const DrawList first = builder.build(state, Camera{}, fills, never);
        // A copy of the contents is taken before the change, so the later check can show that the
        // third build left the first list's mesh untouched.
        const Mesh before = *std::get<SharedMesh>(first[0]);
        const DrawList second = builder.build(state, Camera{}, fills, never);
        for (std::size_t i = 0; i < state.size(); ++i) EXPECT_EQ(mesh_object(first, i), mesh_object(second, i)) << i;

        // A changed record gets a mesh of its own; lists already handed out keep theirs intact.
        std::get<prim::Outline>(state[0].primitive).color = kRed;
        const DrawList third = builder.build(state, Camera{}, fills, never);
        EXPECT_NE(mesh_object(third, 0), mesh_object(first, 0));
        EXPECT_EQ(mesh_object(third, 1), mesh_object(first, 1));
        EXPECT_TRUE(same_bytes(*std::get<SharedMesh>(first[0]), before));
        std::get<prim::Outline>(state[0].primitive).color = kWhite;
    }
}

// Traced: the callback is asked before the first circle (1, go on) and before the second (2,
// stop), so only one item is built.
TEST(DrawListBuilder, StopsBetweenItemsWhenAsked) {
    RenderState state;
    for (std::uint64_t id = 1; id <= 3; ++id) state.push_back({prim::Circle{0, 0, 0.1f, kWhite}, id, 0});
    int asked = 0;
    InterruptPoller stop_at_second{[&asked] { return ++asked == 2; }, std::chrono::milliseconds(0)};
    DrawListBuilder builder;
    EXPECT_EQ(builder.build(state, Camera{}, MeshForm::Triangles, stop_at_second).size(), 1u);
    EXPECT_TRUE(stop_at_second.stop_requested());
}

// A fill whose tessellation stopped halfway is not kept: the next frame tessellates it whole.
TEST(DrawListBuilder, AFillStoppedHalfwayIsBuiltAgainNextFrame) {
    // Each square is one unit wide, at x = 0, 2, 4, … 98, so a gap of one unit separates
    // neighbours.
    std::vector<PathCommand> squares;  // apart from each other: tessellated one by one
    for (int i = 0; i < 50; ++i) {
        const auto x = static_cast<float>(2 * i);
        for (const PathCommand& c : {PathCommand::move_to(x, 0), PathCommand::line_to(x + 1, 0),
                                     PathCommand::line_to(x + 1, 1), PathCommand::line_to(x, 1), PathCommand::close()}) {
            squares.push_back(c);
        }
    }
    const RenderState state{{prim::Outline{squares, kWhite}, 1, 0}};
    int asked = 0;
    // Asked once before the item, then between the squares.
    InterruptPoller stop_inside{[&asked] { return ++asked == 5; }, std::chrono::milliseconds(0)};
    DrawListBuilder builder;
    const DrawList stopped = builder.build(state, Camera{}, MeshForm::Triangles, stop_inside);
    ASSERT_TRUE(stop_inside.stop_requested());
    ASSERT_EQ(stopped.size(), 1u);
    // The stopped outline still occupies its slot in the list, but with no triangles.
    EXPECT_TRUE(std::get<SharedMesh>(stopped[0])->indices.empty());

    InterruptPoller never{InterruptCheck{}};
    // With a poller that does not stop, the same builder must now yield the whole fill, equal to a
    // fresh build.
    expect_same_draw_list(builder.build(state, Camera{}, MeshForm::Triangles, never), state);
}

}  // namespace
}  // namespace korvel
