/*
 * Checks that build_draw_list turns a render state into one draw item per entry, in the state's
 * order. Text and fractal parameters pass through as given, while shapes become shared meshes that
 * match build_meshes. Each 3D surface is replaced by one line mesh per wireframe segment.
 */
#include <gtest/gtest.h>

#include <variant>

#include "draw/draw_list.hpp"
#include "draw/meshes.hpp"
#include "engine/wireframe.hpp"
#include "mesh_geometry.hpp"

namespace korvel {
namespace {

using namespace korvel::test;

// Blue at quarter opacity, used as the second fractal colour and to check that alpha reaches text
// items.
const Color kBlue{0.0f, 0.0f, 1.0f, 0.25f};

// Six entries covering text, both fractal kinds, and three kinds that become meshes.
RenderState sample_state() {
    return {
        {prim::Text{0.1f, 0.2f, 0.3f, kBlue, "hello", 3}, 5, 0},
        {prim::Circle{0.0f, 0.0f, 0.5f, kRed}, 6, 0},
        {prim::Julia{-0.8f, 0.156f, 1.5f, 200, kRed, kBlue, 0.75f}, 7, 0},
        {prim::Polygon{{{0, 0}, {1, 0}}, kWhite}, 9, 1},  // too few points: an empty mesh, still listed
        {prim::Mandelbrot{-0.5f, 0.1f, 2.0f, 64, kBlue, kRed, 1.0f}, 10, 2},
        {prim::StrokedPath{{PathCommand::move_to(0, 0), PathCommand::line_to(1, 0)}, kBlue, 0.1f}, 11, 2},
    };
}

TEST(DrawList, KeepsTheStateOrderAndKinds) {
    const DrawList items = build_draw_list(sample_state(), Camera{});
    ASSERT_EQ(items.size(), 6u);  // the too-short polygon still gives its (empty) mesh

    const auto& text = std::get<TextItem>(items[0]);
    EXPECT_EQ(text.content, "hello");
    EXPECT_EQ(text.x, 0.1f);
    EXPECT_EQ(text.y, 0.2f);
    EXPECT_EQ(text.size, 0.3f);
    EXPECT_EQ(text.anchor, 3);
    EXPECT_EQ(text.color.a, kBlue.a);

    const auto& disc = *std::get<SharedMesh>(items[1]);
    // Compares area with a disc built directly from the same centre and radius, rather than exact
    // vertices.
    EXPECT_NEAR(mesh_area(disc), mesh_area(disc_mesh(kRed, 0, 0, 0.5f)), 1e-9);
    expect_color(disc, kRed);

    const auto& julia = std::get<FractalItem>(items[2]);
    // Julia sets carry kind 1 and Mandelbrot sets kind 0, with the two fractal parameters in p0
    // and p1.
    EXPECT_EQ(julia.kind, 1u);
    EXPECT_EQ(julia.p0, -0.8f);
    EXPECT_EQ(julia.p1, 0.156f);
    EXPECT_EQ(julia.zoom, 1.5f);
    EXPECT_EQ(julia.max_iter, 200u);
    // color_a comes from kRed and color_b from kBlue, so a full red channel in the first and a
    // full blue channel in the second show that the order is kept.
    EXPECT_EQ(julia.color_a.r, 1.0f);
    EXPECT_EQ(julia.color_b.b, 1.0f);
    EXPECT_EQ(julia.alpha, 0.75f);

    EXPECT_TRUE(empty(*std::get<SharedMesh>(items[3])));

    const auto& mandelbrot = std::get<FractalItem>(items[4]);
    EXPECT_EQ(mandelbrot.kind, 0u);
    EXPECT_EQ(mandelbrot.p0, -0.5f);
    EXPECT_EQ(mandelbrot.p1, 0.1f);
    EXPECT_EQ(mandelbrot.max_iter, 64u);

    const auto& stroke = *std::get<SharedMesh>(items[5]);
    expect_color(stroke, kBlue);
    // A point 0.04 above the middle of the 0.1-thick stroke along y = 0 lies within its half-width
    // of 0.05, so it is covered once.
    EXPECT_EQ(coverage(stroke, {0.5f, 0.04f}), 1);
}

// Taken in order, the mesh items of the draw list must match build_meshes one for one: index lists
// exactly, vertex lists by count.
TEST(DrawList, MeshesOnly) {
    const RenderState state = sample_state();
    const std::vector<Mesh> meshes = build_meshes(state, Camera{});
    const DrawList items = build_draw_list(state, Camera{});
    ASSERT_EQ(meshes.size(), 3u);
    std::size_t next = 0;
    for (const DrawItem& item : items) {
        if (const SharedMesh* m = std::get_if<SharedMesh>(&item)) {
            EXPECT_EQ(meshes[next].indices, (*m)->indices);
            EXPECT_EQ(meshes[next].vertices.size(), (*m)->vertices.size());
            ++next;
        }
    }
}

}  // namespace
}  // namespace korvel

namespace korvel {
namespace {

using namespace korvel::test;

// Each wireframe segment of a surface becomes its own line mesh, in place of the surface.
TEST(DrawList, SurfacesBecomeOneLineMeshPerWireSegment) {
    // The "front" preset must exist, since the optional is dereferenced without a check.
    const Camera front = *camera_preset("front");
    const prim::SphereSurface sphere{0.5f, kRed, 3, 2, 0.02f};
    const prim::TorusSurface torus{0.6f, 0.2f, kWhite, 3, 3, 0.01f};
    const RenderState state = {
        {prim::Circle{0.0f, 0.0f, 0.1f, kWhite}, 1, 0},
        {sphere, 2, 0},
        {torus, 3, 0},
    };
    const std::vector<WireSegment> sphere_wires = sphere_wireframe(sphere, front);
    const std::vector<WireSegment> torus_wires = torus_wireframe(torus, front);
    ASSERT_FALSE(sphere_wires.empty());
    const DrawList items = build_draw_list(state, front);
    // The circle stays one item, and each surface adds only its segment count, with no item for
    // the surface itself.
    ASSERT_EQ(items.size(), 1 + sphere_wires.size() + torus_wires.size());
    // Starts at 1 to skip the circle's mesh; sphere segments come before torus segments, as in the
    // state.
    std::size_t next = 1;
    for (const auto* wires : {&sphere_wires, &torus_wires}) {
        for (const WireSegment& w : *wires) {
            const Mesh expected = line_mesh(w.color, w.x1, w.y1, w.x2, w.y2, w.thickness);
            const Mesh& got = *std::get<SharedMesh>(items[next++]);
            EXPECT_EQ(got.indices, expected.indices);
            ASSERT_EQ(got.vertices.size(), expected.vertices.size());
            // Only the first vertex is compared exactly; the index lists and vertex counts cover
            // the rest of the shape.
            EXPECT_EQ(got.vertices[0].x, expected.vertices[0].x);
            EXPECT_EQ(got.vertices[0].y, expected.vertices[0].y);
        }
    }
    // The first wire mesh carries the sphere's colour.
    expect_color(*std::get<SharedMesh>(items[1]), kRed);
}

}  // namespace
}  // namespace korvel
