/*
 * Checks interpolate, which blends two shape records at a progress value and returns a Primitive.
 * Records of different kinds switch from the first to the second at 0.5. Float fields and colours
 * blend linearly with no clamping of progress. Integer iteration counts blend and saturate, while
 * segment counts, text origin and mismatched paths switch at 0.5. Polygons of different lengths
 * are padded. circle and square come from the shared animation fixtures.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/animation_fixtures.hpp"
#include "engine/interpolate.hpp"

namespace korvel {
namespace {

using testing::circle;
using testing::square;

// Id and layer are fixed because only the primitive is compared.
ShapeRecord record(Primitive primitive) { return {std::move(primitive), 1, 0}; }

TEST(Interpolate, DifferentKindsSwitchAtHalf) {
    const ShapeRecord a = circle(1), b = square(2);
    // 0.49 still gives the first kind, 0.5 gives the second, and progress past 1 stays on the
    // second.
    EXPECT_TRUE(std::holds_alternative<prim::Circle>(interpolate(a, b, 0.49f)));
    EXPECT_TRUE(std::holds_alternative<prim::Rectangle>(interpolate(a, b, 0.5f)));
    EXPECT_TRUE(std::holds_alternative<prim::Rectangle>(interpolate(a, b, 2.0f)));
}

TEST(Interpolate, FloatFieldsBlendWithoutClamping) {
    const ShapeRecord a = record(prim::Circle{0.0f, 1.0f, 1.0f, Color{0.0f, 0.0f, 0.0f, 1.0f}});
    const ShapeRecord b = record(prim::Circle{2.0f, 3.0f, 3.0f, Color{1.0f, 0.5f, 0.0f, 0.0f}});
    // Each field is a + (b - a) * p. At 0.25, x is 0 + 2 * 0.25 = 0.5, and alpha is 1 + (0 - 1) *
    // 0.25 = 0.75.
    const auto mid = std::get<prim::Circle>(interpolate(a, b, 0.25f));
    EXPECT_EQ(mid.x, 0.5f);
    EXPECT_EQ(mid.y, 1.5f);
    EXPECT_EQ(mid.radius, 1.5f);
    EXPECT_EQ(mid.color.r, 0.25f);
    EXPECT_EQ(mid.color.g, 0.125f);
    EXPECT_EQ(mid.color.a, 0.75f);
    // At progress 2, x reaches 4 and alpha reaches -1, so nothing is clamped to the ends or to
    // colour range.
    const auto beyond = std::get<prim::Circle>(interpolate(a, b, 2.0f));
    EXPECT_EQ(beyond.x, 4.0f);
    EXPECT_EQ(beyond.color.a, -1.0f);

    const ShapeRecord la = record(prim::Line{0, 0, 1, 0, 0.1f, Color{}});
    const ShapeRecord lb = record(prim::Line{0, 2, 3, 0, 0.3f, Color{}});
    // y1 goes 0 to 2 and x2 goes 1 to 3, giving 1 and 2. Thickness 0.1 to 0.3 is compared
    // approximately because 0.2 is not exact in float.
    const auto line = std::get<prim::Line>(interpolate(la, lb, 0.5f));
    EXPECT_EQ(line.y1, 1.0f);
    EXPECT_EQ(line.x2, 2.0f);
    EXPECT_FLOAT_EQ(line.thickness, 0.2f);
}

TEST(Interpolate, PolygonsPadTheShorterListWithItsLastVertex) {
    const ShapeRecord triangle = record(prim::Polygon{{{0, 0}, {1, 0}, {0, 1}}, Color{}});
    const ShapeRecord pentagon = record(prim::Polygon{{{2, 0}, {3, 0}, {4, 2}, {2, 4}, {0, 3}}, Color{}});
    // The triangle's last vertex (0, 1) repeats to five points. Blended with (2, 4) it gives (1,
    // 2.5), and with (0, 3) it gives (0, 2).
    const std::vector<Point> expected{{1, 0}, {2, 0}, {2, 1.5f}, {1, 2.5f}, {0, 2}};
    // Swapping the arguments gives the same midpoints, so padding applies to whichever list is
    // shorter.
    for (const auto& [a, b] : {std::pair{triangle, pentagon}, std::pair{pentagon, triangle}}) {
        const auto points = std::get<prim::Polygon>(interpolate(a, b, 0.5f)).points;
        ASSERT_EQ(points.size(), 5u);
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_EQ(points[i].x, expected[i].x) << i;
            EXPECT_EQ(points[i].y, expected[i].y) << i;
        }
    }
    // Fewer than three vertices still give three.
    const ShapeRecord two = record(prim::Polygon{{{0, 0}, {2, 0}}, Color{}});
    // Blending a two-vertex polygon with itself pads it with its last vertex to three.
    EXPECT_EQ(std::get<prim::Polygon>(interpolate(two, two, 0.5f)).points.size(), 3u);
}

TEST(Interpolate, FractalIterationsSaturate) {
    const auto iterations = [](std::uint32_t a, std::uint32_t b, float p) {
        const ShapeRecord ma = record(prim::Mandelbrot{0, 0, 1, a, Color{}, Color{}, 1});
        const ShapeRecord mb = record(prim::Mandelbrot{1, 2, 3, b, Color{}, Color{}, 0});
        return std::get<prim::Mandelbrot>(interpolate(ma, mb, p)).max_iter;
    };
    // 100 to 200 at 0.5 gives 150.
    EXPECT_EQ(iterations(100, 200, 0.5f), 150u);
    // 10.5 is truncated to 10.
    EXPECT_EQ(iterations(10, 11, 0.5f), 10u);  // truncated
    // 10 + 10 * -2 = -10 saturates at 0.
    EXPECT_EQ(iterations(10, 20, -2.0f), 0u);
    // 4000000000 + 294967295 * 2 passes the uint32 maximum and saturates there.
    EXPECT_EQ(iterations(4000000000u, 4294967295u, 2.0f), 4294967295u);

    const ShapeRecord ja = record(prim::Julia{0, 0, 1, 50, Color{}, Color{}, 1});
    const ShapeRecord jb = record(prim::Julia{2, -2, 3, 150, Color{}, Color{0, 0, 0, 0}, 0});
    // At 0.5, c_re 0 to 2 gives 1, c_im 0 to -2 gives -1, zoom 1 to 3 gives 2, max_iter 50 to 150
    // gives 100, and alpha 1 to 0 gives 0.5.
    const auto julia = std::get<prim::Julia>(interpolate(ja, jb, 0.5f));
    EXPECT_EQ(julia.c_re, 1.0f);
    EXPECT_EQ(julia.c_im, -1.0f);
    EXPECT_EQ(julia.zoom, 2.0f);
    EXPECT_EQ(julia.max_iter, 100u);
    EXPECT_EQ(julia.color_b.a, 0.5f);
    EXPECT_EQ(julia.alpha, 0.5f);
}

TEST(Interpolate, CountsOfSurfacesSwitchAtHalf) {
    const ShapeRecord a = record(prim::TorusSurface{1, 0.2f, Color{}, 10, 20, 0.01f});
    const ShapeRecord b = record(prim::TorusSurface{3, 0.4f, Color{}, 30, 40, 0.03f});
    // The radius blends to 1 + 2 * 0.25 = 1.5, while both segment counts keep the first record's
    // values until 0.5.
    const auto before = std::get<prim::TorusSurface>(interpolate(a, b, 0.25f));
    EXPECT_EQ(before.major_radius, 1.5f);
    EXPECT_EQ(before.major_segments, 10u);
    EXPECT_EQ(before.minor_segments, 20u);
    const auto after = std::get<prim::TorusSurface>(interpolate(a, b, 0.5f));
    EXPECT_EQ(after.major_segments, 30u);
    EXPECT_EQ(after.minor_segments, 40u);

    const ShapeRecord sa = record(prim::SphereSurface{1, Color{}, 8, 9, 0.01f});
    const ShapeRecord sb = record(prim::SphereSurface{2, Color{}, 16, 18, 0.03f});
    // The radius blends to 1.5, and the step counts already take the second record's 16 and 18 at
    // 0.5.
    const auto sphere = std::get<prim::SphereSurface>(interpolate(sa, sb, 0.5f));
    EXPECT_EQ(sphere.radius, 1.5f);
    EXPECT_EQ(sphere.u_steps, 16u);
    EXPECT_EQ(sphere.v_steps, 18u);
}

TEST(Interpolate, TextBlendsOnlyWithEqualContent) {
    const ShapeRecord a = record(prim::Text{0, 0, 1, Color{}, "abc", 0});
    const ShapeRecord same = record(prim::Text{2, 2, 3, Color{}, "abc", 4});
    // With equal content, cx and size blend (0.5 and 1.5), while the integer origin holds 0 until
    // 0.5 and then becomes 4.
    const auto before = std::get<prim::Text>(interpolate(a, same, 0.25f));
    EXPECT_EQ(before.cx, 0.5f);
    EXPECT_EQ(before.size, 1.5f);
    EXPECT_EQ(before.origin, 0);
    EXPECT_EQ(std::get<prim::Text>(interpolate(a, same, 0.5f)).origin, 4);

    const ShapeRecord other = record(prim::Text{2, 2, 3, Color{}, "abd", 4});
    // With different content, nothing blends. At 0.25 every field is the first record's, and at
    // 0.5 the second's.
    const auto switched = std::get<prim::Text>(interpolate(a, other, 0.25f));
    EXPECT_EQ(switched.cx, 0.0f);
    EXPECT_EQ(switched.content, "abc");
    EXPECT_EQ(std::get<prim::Text>(interpolate(a, other, 0.5f)).cx, 2.0f);
}

TEST(Interpolate, PathsBlendPointsWhenTheirTagsMatch) {
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    const std::vector<PathCommand> a{PathCommand::move_to(0, 0), PathCommand::quad_to(1, 1, 2, 0),
                                     PathCommand::cubic_to(0, 0, 0, 0, 0, 0), PathCommand::close()};
    const std::vector<PathCommand> b{PathCommand::move_to(2, 2), PathCommand::quad_to(3, 3, 4, 2),
                                     PathCommand::cubic_to(2, 4, 6, 8, 10, 12), PathCommand::close()};
    // Tags match pairwise, so points blend. move_to v[0] 0 to 2 gives 1, quad_to v[3] gives 1, and
    // cubic v[5] 0 to 12 gives 6. The close tag stays 4.
    const auto blended = std::get<prim::Outline>(interpolate(record(prim::Outline{a, red}), record(prim::Outline{b, blue}), 0.5f));
    ASSERT_EQ(blended.commands.size(), 4u);
    EXPECT_EQ(blended.commands[0].v[0], 1.0f);
    EXPECT_EQ(blended.commands[1].v[3], 1.0f);
    EXPECT_EQ(blended.commands[2].v[5], 6.0f);
    EXPECT_EQ(blended.commands[3].tag, 4u);
    EXPECT_EQ(blended.color.r, 0.5f);

    std::vector<PathCommand> retagged = b;
    // Makes the second command's tag differ from the first path's quad_to.
    retagged[1] = PathCommand::line_to(9, 9);
    const prim::StrokedPath from{a, red, 0.1f};
    const prim::StrokedPath to{retagged, blue, 0.3f};
    // Once tags differ, the commands and colour come from the first record before 0.5, but
    // thickness still blends, 0.1 to 0.3 giving 0.15.
    const auto before = std::get<prim::StrokedPath>(interpolate(record(from), record(to), 0.25f));
    EXPECT_EQ(before.commands[0].v[0], 0.0f);
    EXPECT_EQ(before.color.r, 1.0f);
    EXPECT_FLOAT_EQ(before.thickness, 0.15f);  // always blended
    // At 0.5 the second record's commands and colour are taken, including its line_to tag 1.
    const auto after = std::get<prim::StrokedPath>(interpolate(record(from), record(to), 0.5f));
    EXPECT_EQ(after.commands[1].tag, 1u);
    EXPECT_EQ(after.color.b, 1.0f);

    // Dropping the close command makes the counts differ, and at 0.5 the shorter second path is
    // taken whole.
    std::vector<PathCommand> shorter(a.begin(), a.end() - 1);
    const auto counts = std::get<prim::Outline>(interpolate(record(prim::Outline{a, red}), record(prim::Outline{shorter, blue}), 0.5f));
    EXPECT_EQ(counts.commands.size(), 3u);
}

}  // namespace
}  // namespace korvel
