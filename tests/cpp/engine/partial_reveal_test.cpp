/*
 * Checks partial_reveal, which takes a shape record and a progress t and returns the part of the
 * shape shown at t. Lines are cut from their start and are hidden at t <= 0. Stroked paths and
 * outlines are cut along their length, with curves flattened first. Circles and Mandelbrot records
 * fade in instead. The helpers wrap commands in a StrokedPath record, run the reveal and unpack
 * the commands, then read them back as a MoveTo-plus-LineTo polyline so points can be compared.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation_fixtures.hpp"
#include "engine/partial_reveal.hpp"

namespace korvel {
namespace {

using testing::circle;
using testing::circle_alpha;

// Wraps the commands in a StrokedPath record (default color, thickness 0.1, id 1, layer 0),
// reveals it to t and returns only the commands. std::get throws if the result is no longer a
// StrokedPath, and that fails the test.
std::vector<PathCommand> revealed(std::vector<PathCommand> commands, float t) {
    const ShapeRecord path{prim::StrokedPath{std::move(commands), Color{}, 0.1f}, 1, 0};
    return std::get<prim::StrokedPath>(partial_reveal(path, t).primitive).commands;
}

// The revealed polyline as points, checking that it is one MoveTo followed by LineTos.
std::vector<Point> polyline(const std::vector<PathCommand>& commands) {
    std::vector<Point> points;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        // Tag 0 is expected only at index 0 and tag 1 everywhere else. The index is streamed so a
        // failure names the command. Only v[0] and v[1] are read as the point.
        EXPECT_EQ(commands[i].tag, i == 0 ? 0u : 1u) << i;
        points.push_back({commands[i].v[0], commands[i].v[1]});
    }
    return points;
}

void expect_points(const std::vector<Point>& actual, const std::vector<Point>& expected) {
    // This is an ASSERT rather than an EXPECT: on a size mismatch it returns from the helper
    // before indexing past the shorter vector. EXPECT_FLOAT_EQ then allows a few ulps per
    // coordinate.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_FLOAT_EQ(actual[i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(actual[i].y, expected[i].y) << i;
    }
}

TEST(PartialReveal, LinesGrowFromTheirStart) {
    const ShapeRecord l = testing::line(3, 1.0f, 1.0f, 3.0f, -1.0f);
    // The line runs from (1,1) to (3,-1). At t = 0.25 its end moves a quarter of the way: x2 = 1 +
    // 0.25·2 = 1.5 and y2 = 1 + 0.25·(-2) = 0.5. The start point and the full alpha stay as they
    // were.
    const auto grown = std::get<prim::Line>(partial_reveal(l, 0.25f).primitive);
    EXPECT_EQ(grown.x1, 1.0f);
    EXPECT_EQ(grown.x2, 1.5f);
    EXPECT_EQ(grown.y2, 0.5f);
    EXPECT_EQ(grown.color.a, 1.0f);
}

TEST(PartialReveal, LinesNotYetStartedAreTransparentNotDots) {
    const ShapeRecord l = testing::line(3, 1.0f, 1.0f, 3.0f, -1.0f);
    // Zero and negative t both give alpha 0, so a line that has not started is hidden rather than
    // drawn with zero length. Any small positive t, such as 1e-3, already brings alpha back to 1.
    for (const float t : {0.0f, -0.5f}) {
        const auto unstarted = std::get<prim::Line>(partial_reveal(l, t).primitive);
        EXPECT_EQ(unstarted.color.a, 0.0f) << t;
    }
    EXPECT_EQ(std::get<prim::Line>(partial_reveal(l, 1e-3f).primitive).color.a, 1.0f);
}

TEST(PartialReveal, OtherKindsFadeIn) {
    // These kinds are faded rather than cut. The circle is checked through circle_alpha. The
    // Mandelbrot's own alpha field goes from 1 to 1 × 0.25, while color_a's alpha is expected to
    // read 1.
    EXPECT_EQ(circle_alpha(partial_reveal(circle(1, 0, 0.5f), 0.5f)), 0.25f);
    const ShapeRecord fractal{prim::Mandelbrot{0, 0, 1, 10, Color{}, Color{}, 1.0f}, 2, 0};
    const auto m = std::get<prim::Mandelbrot>(partial_reveal(fractal, 0.25f).primitive);
    EXPECT_EQ(m.alpha, 0.25f);
    EXPECT_EQ(m.color_a.a, 1.0f);
}

TEST(PartialReveal, SubpathsStayApartAndOnlyTheirSegmentsCount) {
    const std::vector<PathCommand> two_subpaths{PathCommand::move_to(0, 0), PathCommand::line_to(1, 0),
                                                PathCommand::close(), PathCommand::move_to(1, 1),
                                                PathCommand::line_to(2, 1)};
    // Two segments of length 1: the step from (1,0) to (1,1) joins nothing and adds no length.
    struct Case {
        float t;
        std::vector<PathCommand> expected;
    };
    // The total length is 2, so the cut length is 2t. At t = 0.25 the cut stops 0.5 along the
    // first segment; at t = 0.75 it finishes the first subpath and goes 0.5 into the second. No
    // cut result here contains the Close, and at t = 0 only the first MoveTo is left.
    const Case cases[] = {
        {0.0f, {PathCommand::move_to(0, 0)}},
        {0.25f, {PathCommand::move_to(0, 0), PathCommand::line_to(0.5f, 0)}},
        {0.5f, {PathCommand::move_to(0, 0), PathCommand::line_to(1, 0)}},  // the cut ends the first subpath
        {0.75f,
         {PathCommand::move_to(0, 0), PathCommand::line_to(1, 0), PathCommand::move_to(1, 1),
          PathCommand::line_to(1.5f, 1)}},
    };
    for (const Case& c : cases) {
        const std::vector<PathCommand> got = revealed(two_subpaths, c.t);
        ASSERT_EQ(got.size(), c.expected.size()) << c.t;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].tag, c.expected[i].tag) << c.t << " " << i;
            EXPECT_FLOAT_EQ(got[i].v[0], c.expected[i].v[0]) << c.t << " " << i;
            EXPECT_FLOAT_EQ(got[i].v[1], c.expected[i].v[1]) << c.t << " " << i;
        }
    }
    // At t = 1 the commands come back whole, including the Close (tag 4) at index 2.
    EXPECT_EQ(revealed(two_subpaths, 1.0f).size(), two_subpaths.size());  // unchanged
    EXPECT_EQ(revealed(two_subpaths, 1.0f)[2].tag, 4u);
    // Subpaths that are only a MoveTo are kept in order once the cut reaches them.
    const auto moves = revealed({PathCommand::move_to(0, 0), PathCommand::move_to(5, 5), PathCommand::line_to(6, 5),
                                 PathCommand::move_to(9, 9)},
                                0.5f);
    // Only the LineTo from (5,5) to (6,5) has length, so t = 0.5 cuts at (5.5,5). The leading
    // MoveTo(0,0) stays, and the trailing MoveTo(9,9) lies past the cut and is dropped.
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[1].tag, 0u);
    EXPECT_EQ(moves[1].v[0], 5.0f);
    EXPECT_EQ(moves[2].v[0], 5.5f);
}

TEST(PartialReveal, CurvesFlattenToThirtyTwoPoints) {
    const std::vector<PathCommand> arch{PathCommand::move_to(0, 0), PathCommand::quad_to(1, 2, 2, 0)};
    // Each curve becomes 32 straight pieces, so the MoveTo plus 32 points gives 33. The value
    // 0.9999 keeps the cut inside the last piece so that all of them appear.
    const auto almost = polyline(revealed(arch, 0.9999f));
    EXPECT_EQ(almost.size(), 33u);
    const auto half = polyline(revealed(arch, 0.5f));
    // The arch is symmetric: half its length ends at its apex, the curve point at s = 0.5.
    EXPECT_EQ(half.size(), 17u);
    // The 17 points are the start plus 16 samples. Sample i lies at s = i/32 on x = 2s, y = 4s(1 −
    // s), so the last sample is s = 0.5 at (1,1).
    EXPECT_NEAR(half.back().x, 1.0f, 1e-5f);
    EXPECT_NEAR(half.back().y, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(half[8].x, 0.5f);  // s = 0.25: (2·0.75·0.25, 2·2·0.75·0.25)
    EXPECT_FLOAT_EQ(half[8].y, 0.75f);

    const std::vector<PathCommand> s_curve{PathCommand::move_to(0, 0), PathCommand::cubic_to(0, 1, 1, -1, 1, 0)};
    const auto cubic = polyline(revealed(s_curve, 0.9999f));
    ASSERT_EQ(cubic.size(), 33u);
    // For the cubic with control points (0,0), (0,1), (1,-1), (1,0), s = 0.5 gives x = 0.375 +
    // 0.125 = 0.5 and y = 0.375 − 0.375 = 0. y is compared with a tolerance because its terms
    // cancel in float.
    EXPECT_FLOAT_EQ(cubic[16].x, 0.5f);  // midpoint of the curve
    EXPECT_NEAR(cubic[16].y, 0.0f, 1e-7f);
}

// First case: the repeated (1,0) adds no length, so the total is 2 and t = 0.5 stops at (2,0).
// Last case: tag 9 draws from (0,0) to (2,0), so t = 0.25 stops at (0.5,0).
TEST(PartialReveal, StartsWithoutAMoveTo) {
    // A leading LineTo adds its point twice; a leading curve starts at the origin.
    expect_points(polyline(revealed({PathCommand::line_to(1, 0), PathCommand::line_to(3, 0)}, 0.5f)),
                  {{1, 0}, {1, 0}, {2, 0}});
    const auto from_origin = polyline(revealed({PathCommand::quad_to(1, 0, 2, 0)}, 0.9999f));
    ASSERT_EQ(from_origin.size(), 33u);
    EXPECT_EQ(from_origin[0].x, 0.0f);
    // Unknown tags read as LineTo.
    expect_points(polyline(revealed({PathCommand::move_to(0, 0), PathCommand{9, {2, 0, 0, 0, 0, 0}}}, 0.25f)),
                  {{0, 0}, {0.5f, 0}});
}

TEST(PartialReveal, DegeneratePaths) {
    // Empty input and a lone Close both give no commands at all, not even a MoveTo. A path of zero
    // total length keeps only its MoveTo point.
    EXPECT_TRUE(revealed({}, 0.5f).empty());
    EXPECT_TRUE(revealed({PathCommand::close()}, 0.5f).empty());
    expect_points(polyline(revealed({PathCommand::move_to(1, 1), PathCommand::line_to(1, 1)}, 0.5f)), {{1, 1}});

    const ShapeRecord outline{prim::Outline{{PathCommand::move_to(0, 0), PathCommand::line_to(4, 0)}, Color{0, 1, 0, 0.5f}},
                              1, 0};
    // Outlines are cut like stroked paths: (0,0) to (4,0) at t = 0.5 ends at (2,0). Unlike circles
    // they are not faded, so the color alpha stays 0.5.
    const auto cut = std::get<prim::Outline>(partial_reveal(outline, 0.5f).primitive);
    expect_points(polyline(cut.commands), {{0, 0}, {2, 0}});
    EXPECT_EQ(cut.color.a, 0.5f);
}

}  // namespace
}  // namespace korvel
