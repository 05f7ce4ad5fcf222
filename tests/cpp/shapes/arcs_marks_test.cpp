/*
 * Builds arc, sector, annulus, ellipse, polygon, star and mark shapes from their params and checks
 * the pieces they yield point by point. The params are either written out or filled by make_params
 * from the declared defaults, and the expect_line, expect_point and polygon_points helpers do the
 * comparing. The check tests pass inputs that break several rules at once, so each expected
 * message shows which rule is tested first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "shapes/arcs.hpp"
#include "shapes/marks.hpp"
#include "shapes_test_support.hpp"

namespace korvel::shapes {
namespace {

TEST(Arcs, ArcSectorAnnulus) {
    // Four segments over 0..π give four chords of π/4 each, and the first runs from (1, 0) to (cos
    // π/4, sin π/4).
    const Pieces arc = arc_pieces({0, 0, 1, 0, 3.1415927f, kRed, 0.01f, 4}, never_interrupted());
    ASSERT_EQ(arc.size(), 4u);
    expect_line(arc[0], 1, 0, std::cos(3.1415927f / 4), std::sin(3.1415927f / 4));
    const Pieces sector_piece = sector_pieces(make_params(kSector, 0, 0, 1, 0, 1.5707964f, kRed));
    const auto& sector = polygon_points(sector_piece[0]);
    ASSERT_EQ(sector.size(), 34u);
    // A quarter sector of radius 1 spans the box [0, 1] x [0, 1], and centring that box moves the
    // apex from (0, 0) to (-0.5, -0.5).
    expect_point(sector[0], -0.5f, -0.5f);  // the bounding box, not the apex, is centred
    const Pieces ring_piece = annulus_pieces({0, 0, 1, 0.5f, kRed, 0, kTwoPi, 4});
    const auto& ring = polygon_points(ring_piece[0]);
    // The ten points are five on the outer arc (segments + 1) and five on the inner one. Over a
    // full turn each arc ends where it starts, so ring[5] and ring[9] are both (0.5, 0).
    ASSERT_EQ(ring.size(), 10u);
    expect_point(ring[0], 1, 0);
    expect_point(ring[5], 0.5f, 0);  // the inner arc starts where the outer one ended
    expect_point(ring[9], 0.5f, 0);
}

TEST(Arcs, ChecksInOrder) {
    // Radius 0 with one segment breaks two rules and the radius message wins. Once the radius is
    // valid, the segment count is reported.
    EXPECT_EQ(check_arc({0, 0, 0, 0, 1, kRed, 0.01f, 1}).error().message, "Arc: radius must be > 0");
    EXPECT_EQ(check_arc({0, 0, 1, 0, 1, kRed, 0.01f, 1}).error().message, "Arc: segments must be >= 2");
    // Angles about 1e-7 apart are still rejected as equal.
    EXPECT_EQ(check_arc(make_params(kArc, 0, 0, 1, 1, 1.0000001f, kRed)).error().message, "Arc: start_angle and end_angle must differ");
    EXPECT_EQ(check_sector(make_params(kSector, 0, 0, -1, 0, 1, kRed)).error().message, "Sector: radius must be > 0");
    EXPECT_EQ(check_annulus(make_params(kAnnulus, 0, 0, 0.5f, 0.5f, kRed)).error().message, "Annulus: inner_radius must be < outer_radius");
    // An inner radius of 0 fails the positivity rule rather than the ordering rule.
    EXPECT_EQ(check_annulus(make_params(kAnnulus, 0, 0, 1, 0, kRed)).error().message, "Annulus: radii must be > 0");
    EXPECT_EQ(check_ellipse({0, 0, 1, 1, kRed, 2}).error().message, "Ellipse: segments must be >= 3");
    EXPECT_EQ(check_regular_polygon(make_params(kRegularPolygon, 2, 0, 0, 1, kRed)).error().message, "RegularPolygon: n must be >= 3");
    EXPECT_EQ(check_star(make_params(kStar, 5, 0, 0, 1, 0, kRed)).error().message, "Star: radii must be > 0");
    EXPECT_TRUE(check_star(make_params(kStar, 5, 0, 0, 0.4f, 1, kRed)));  // no order between the radii
}

TEST(Arcs, PolygonsAndStars) {
    // The ten vertices alternate between outer and inner radius, and the first inner one lies π/5
    // past the first outer one.
    const Pieces star_piece = star_pieces(make_params(kStar, 5, 0, 0, 1, 0.4f, kRed));
    const auto& star = polygon_points(star_piece[0]);
    ASSERT_EQ(star.size(), 10u);
    expect_point(star[0], 1, 0);
    expect_point(star[1], 0.4f * std::cos(3.1415927f / 5), 0.4f * std::sin(3.1415927f / 5));
    // Centre (1, 1) and radius 2 put the first vertex at angle 0, at (3, 1).
    const Pieces hexagon_piece = regular_polygon_pieces({6, 1, 1, 2, kRed, 0});
    const auto& hexagon = polygon_points(hexagon_piece[0]);
    ASSERT_EQ(hexagon.size(), 6u);
    expect_point(hexagon[0], 3, 1);
    const Pieces ellipse_piece = ellipse_pieces({0, 0, 2, 1, kRed, 4});
    const auto& ellipse = polygon_points(ellipse_piece[0]);
    // Point 1 of four lies at angle π/2, scaled by x radius 2 and y radius 1. In float, cos(π/2)
    // is not exactly 0, so the expected x is computed the same way.
    expect_point(ellipse[1], std::cos(kTwoPi / 4) * 2, 1);
}

TEST(Marks, FixedMarks) {
    // Size 1 draws two strokes that meet at (-0.1, -0.3).
    const Pieces check = checkmark_pieces({0, 0, 1, kRed, 0.025f});
    expect_line(check[0], -0.4f, 0.1f, -0.1f, -0.3f);
    expect_line(check[1], -0.1f, -0.3f, 0.4f, 0.3f);
    const Pieces cross = cross_pieces({1, 1, 2, kRed, 0.02f});
    // Centre (1, 1) and size 2 make each stroke span the centre ± 1.
    expect_line(cross[1], 0, 2, 2, 0);
    // With "center" the size-0.2 mark is centred on the point, with its corners at ± 0.1. With
    // "corner" a corner sits on the point, so the top edge is at y = 0.2.
    const Pieces right = right_angle_pieces({0, 0, 0.2f, kRed, 0.015f, "center"});
    expect_line(right[0], -0.1f, 0.1f, 0.1f, 0.1f);
    expect_line(right[1], 0.1f, -0.1f, 0.1f, 0.1f);
    expect_line(right_angle_pieces({0, 0, 0.2f, kRed, 0.015f, "corner"})[0], 0, 0.2f, 0.2f, 0.2f);
    // The origin name is matched case-sensitively.
    EXPECT_EQ(check_right_angle({0, 0, 0.2f, kRed, 0.015f, "Corner"}).error().message,
              "RightAngle: origin must be 'center' or 'corner'");
    EXPECT_EQ(check_cross({0, 0, 0, kRed, 0.02f}).error().message, "Cross: size must be > 0");
}

TEST(Marks, AngleMarkerFlashTicks) {
    AngleMarkerParams a = make_params(kAngleMarker, 0, 0, 0.2f, 0, 1.5707964f);
    a.label = "θ";
    const Pieces marker = angle_marker_pieces(a);
    ASSERT_EQ(marker.size(), 2u);
    // The default 32 segments give 33 path commands.
    EXPECT_EQ(std::get<prim::StrokedPath>(marker[0]).commands.size(), 33u);
    const auto& label = std::get<prim::Text>(marker[1]);
    // The label lies on the bisector at π/4, at radius 0.2 plus the default offset 0.06. That puts
    // it 0.26 from the centre, with cx equal to cy.
    EXPECT_NEAR(std::hypot(label.cx, label.cy), 0.26f, 1e-6f);
    EXPECT_NEAR(label.cx, label.cy, 1e-6f);
    a.end_angle = 0.0000001f;
    EXPECT_EQ(check_angle_marker(a).error().message, "AngleMarker: start_angle and end_angle must differ");

    FlashParams f = make_params(kFlash, 0, 0);
    f.outer_radius = 0.03f;
    EXPECT_EQ(check_flash(f).error().message, "Flash.outer_radius must be greater than inner_radius");
    // The outer radius is still 0.03, yet the n_lines message is reported, so the line count is
    // checked before the radii.
    f.n_lines = 1;
    EXPECT_EQ(check_flash(f).error().message, "Flash.n_lines must be >= 2");
    EXPECT_EQ(flash_pieces(make_params(kFlash, 0, 0), never_interrupted()).size(), 8u);

    // From 0 to 1 with count 2, the ticks fall on both ends and reach 0.02 either side of the
    // line.
    const Pieces ticks = tick_marks_pieces(make_params(kTickMarks, 0, 0, 1, 0, 2), never_interrupted());
    ASSERT_EQ(ticks.size(), 2u);
    expect_line(ticks[0], 0, -0.02f, 0, 0.02f);
    expect_line(ticks[1], 1, -0.02f, 1, 0.02f);
    // A count of 1 is reported before equal start and end.
    EXPECT_EQ(check_tick_marks(make_params(kTickMarks, 0, 0, 0, 0, 1)).error().message, "TickMarks: count must be >= 2");
    EXPECT_EQ(check_tick_marks(make_params(kTickMarks, 0, 0, 0, 0, 2)).error().message, "TickMarks: start and end must differ");
}

TEST(Marks, TargetMarkChecks) {
    // Negative zero fails the > 0 rule just as zero does.
    EXPECT_EQ(check_underline({-0.0f, kWhite, 0.006f, 0}).error().message, "Underline.stretch_factor must be a finite value > 0");
    EXPECT_EQ(check_surrounding_rectangle({-0.1f, kWhite, 0}).error().message, "SurroundingRectangle.buff must be >= 0");
    EXPECT_EQ(check_background_rectangle({-0.1f, std::nullopt, 2}).error().message, "BackgroundRectangle.buff must be >= 0");
    EXPECT_EQ(check_background_rectangle({0, std::nullopt, 1.5f}).error().message, "BackgroundRectangle.fill_opacity must be in [0, 1]");
    // The expected alpha is the colour's alpha times the fill opacity, 0.5 x 0.5 = 0.25. With no
    // colour it is the opacity alone.
    EXPECT_FLOAT_EQ(background_color(Color{1, 0, 0, 0.5f}, 0.5f).a, 0.25f);
    EXPECT_FLOAT_EQ(background_color(std::nullopt, 0.75f).a, 0.75f);
}

}  // namespace
}  // namespace korvel::shapes
