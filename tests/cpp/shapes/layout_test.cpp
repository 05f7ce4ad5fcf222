/*
 * Checks the layout helpers against hand-worked boxes: direction names are normalised before
 * lookup, offsets are computed from bounds given as min_x, max_x, min_y, max_y, and Arrangement
 * keeps a running extent across place calls that centring later reads. Expected values are derived
 * from the inputs with the arithmetic traced in the comments below, and compared with 1e-5 or 1e-6
 * tolerances where float sums would not match exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "shapes/layout.hpp"
#include "shapes_test_support.hpp"

namespace korvel::shapes {
namespace {

// Surrounding whitespace is dropped and case ignored; "bottom" maps like DOWN, and two-letter
// pairs such as "Ru" or "ld" give diagonals in either letter order.
TEST(Direction, NamesAreTrimmedAndUpperCased) {
    struct Case {
        const char* name;
        int dx, dy;
    };
    const Case cases[] = {{"RIGHT", 1, 0}, {" up ", 0, 1}, {"bottom", 0, -1}, {"Ru", 1, 1},
                          {"left_up", -1, 1}, {"\tDR\n", 1, -1}, {"ld", -1, -1}, {"l", -1, 0}};
    for (const Case& c : cases) {
        const Direction d = *parse_direction(c.name);
        EXPECT_EQ(d.dx, c.dx) << c.name;
        EXPECT_EQ(d.dy, c.dy) << c.name;
    }
    // The error quotes the name after trimming and upper-casing, so " north " is reported as
    // "NORTH".
    EXPECT_EQ(parse_direction(" north ").error().message,
              "unknown direction \"NORTH\"; expected LEFT, RIGHT, UP, DOWN, UR, UL, DR, or DL");
    // A quote inside the name is escaped with a backslash in the message.
    EXPECT_EQ(parse_direction("up\"x").error().message,
              "unknown direction \"UP\\\"X\"; expected LEFT, RIGHT, UP, DOWN, UR, UL, DR, or DL");
}

TEST(Layout, ArrangeTwoCirclesInARow) {
    // Circles of radius 0.1 at (5, 5) and (-3, 2): the second goes right of the first, 0.05 apart.
    const Bounds a{4.9f, 5.1f, 4.9f, 5.1f};
    const Bounds b{-3.1f, -2.9f, 1.9f, 2.1f};
    const Direction right{1, 0};
    expect_point(arrange_offset(std::nullopt, a, right, 0.05f), 0, 0);
    const Point o = arrange_offset(a, b, right, 0.05f);
    // The first box has no predecessor, so its offset is zero. For b: a.max_x 5.1 + buff 0.05
    // gives b.min_x 5.15, and half-width 0.1 puts its centre at 5.25. The y centre matches a's
    // 5.0.
    expect_point(centre_of(moved(b, o)), 5.25f, 5.0f);
    // A column downwards and a diagonal that counts as a row.
    const Point down = arrange_offset(a, b, {0, -1}, 0.05f);
    // Downwards, b's top sits at a.min_y 4.9 - 0.05 = 4.85, and x stays centred on a.
    EXPECT_NEAR(moved(b, down).max_y, 4.85f, 1e-5f);
    EXPECT_NEAR(centre_of(moved(b, down)).x, 5.0f, 1e-5f);
    const Point ur = arrange_offset(a, b, {1, 1}, 0.05f);
    // {1, 1} yields the same offset as RIGHT, so a diagonal is placed as a row.
    expect_point(ur, o.x, o.y);
    const Point left = arrange_offset(a, b, {-1, 0}, 0.05f);
    EXPECT_NEAR(moved(b, left).max_x, 4.85f, 1e-5f);
}

// Buff is validated first: "north" with an infinite buff reports the buff error, and only a valid
// buff of 0 reaches the direction error.
TEST(Layout, ArrangementChecksBuffBeforeTheDirection) {
    struct Case {
        const char* direction;
        float buff;
        const char* message;
    };
    const char* kBuff = "VGroup.arrange: buff must be finite and >= 0";
    const Case cases[] = {{"RIGHT", NAN, kBuff},
                          {"north", INFINITY, kBuff},
                          {"RIGHT", -0.001f, kBuff},
                          {"north", 0.0f, "unknown direction \"NORTH\"; expected LEFT, RIGHT, UP, DOWN, UR, UL, DR, or DL"}};
    for (const Case& c : cases) {
        const Result<Arrangement> started = Arrangement::start(c.direction, c.buff);
        ASSERT_FALSE(started) << c.direction << " " << c.buff;
        EXPECT_EQ(started.error().kind, ErrorKind::Value);
        EXPECT_EQ(started.error().message, c.message);
    }
    // -0.0 passes because -0.0 >= 0 holds in IEEE comparison.
    EXPECT_TRUE(Arrangement::start("RIGHT", -0.0f));
}

TEST(Layout, ArrangementPlacesMembersWithBoxesAndCentresTheirUnion) {
    // The second box goes beside the first; a member without a box between them changes nothing.
    const Bounds a{0, 1, 0, 1};
    const Bounds b{5, 7, 2, 4};
    struct Case {
        const char* direction;
        Point b_offset;
        Point centring;
    };
    // For RIGHT: b (width 2) starts at a.max_x 1 + 0.5 = 1.5, an x offset of -3.5, and its centre
    // y 3 moves to a's 0.5, an offset of -2.5. The union spans x 0 to 3.5 and y -0.5 to 1.5,
    // centred at (1.75, 0.5), so centring is the negation.
    const Case cases[] = {
        {"RIGHT", {-3.5f, -2.5f}, {-1.75f, -0.5f}},  // b moved to (1.5, 3.5) x (-0.5, 1.5)
        {"DOWN", {-5.5f, -4.5f}, {-0.5f, 0.75f}},    // b moved to (-0.5, 1.5) x (-2.5, -0.5)
        {"UL", {-7.5f, -2.5f}, {0.75f, -0.5f}},      // a diagonal is a row: b left of a
    };
    for (const Case& c : cases) {
        Arrangement arrangement = *Arrangement::start(c.direction, 0.5f);
        expect_point(arrangement.place(a), 0, 0);
        // A member without bounds gets a zero offset and leaves the running extent alone, so b is
        // still placed against a.
        expect_point(arrangement.place(std::nullopt), 0, 0);
        const Point o = arrangement.place(b);
        EXPECT_EQ(o.x, c.b_offset.x) << c.direction;
        EXPECT_EQ(o.y, c.b_offset.y) << c.direction;
        const Point centring = *arrangement.centring();
        EXPECT_EQ(centring.x, c.centring.x) << c.direction;
        EXPECT_EQ(centring.y, c.centring.y) << c.direction;
    }
}

TEST(Layout, ArrangementWithoutAnyBoxCannotBeCentred) {
    Arrangement arrangement = *Arrangement::start("RIGHT", 0.05f);
    expect_point(arrangement.place(std::nullopt), 0, 0);
    const Result<Point> centring = arrangement.centring();
    // With no measured box there is no union to centre, so centring returns an error rather than
    // an offset.
    ASSERT_FALSE(centring);
    EXPECT_EQ(centring.error().message, "VGroup.arrange: no measurable primitive pieces");
}

TEST(Layout, NextToAlignToAndEdges) {
    const Bounds own{-0.1f, 0.1f, -0.1f, 0.1f};
    const Bounds point{0, 0, 0, 0};
    // Placed above the zero box with buff 0.1, own's bottom edge lands at 0.1, horizontally
    // centred.
    const Bounds up = moved(own, next_to_offset(own, point, {0, 1}, 0.1f));
    EXPECT_NEAR(up.min_y, 0.1f, 1e-6f);
    EXPECT_NEAR(centre_of(up).x, 0.0f, 1e-6f);
    const Bounds target{1, 2, 3, 5};
    const Bounds dl = moved(own, align_to_offset(own, target, {-1, -1}));
    EXPECT_FLOAT_EQ(dl.min_x, 1);
    EXPECT_FLOAT_EQ(dl.min_y, 3);
    // Direction {-1, -1} aligns own's min corner to target's min corner; a zero direction moves
    // nothing.
    expect_point(align_to_offset(own, target, {0, 0}), 0, 0);
    // With a 2 by 2 frame the left edge is -1, so own.min_x -0.1 moves to -1 + 0.05, an offset of
    // -0.85. A 4 by 2 frame gives 2 - 0.05 - 0.1 = 1.85 and 1 - 0.05 - 0.1 = 0.85.
    expect_point(to_edge_offset(own, {-1, 0}, 0.05f, 2.0f, 2.0f), -0.85f, 0);
    expect_point(to_edge_offset(own, {1, 1}, 0.05f, 4.0f, 2.0f), 1.85f, 0.85f);
}

TEST(Layout, PointMapsAndTransforms) {
    const prim::Circle c{1, 0, 0.5f, kWhite};
    // Scaling by 2 about the origin moves the centre (1, 0) to (2, 0) and doubles the radius.
    const prim::Circle scaled = transformed(c, PointMap::scale(2, {0, 0}));
    expect_point({scaled.x, scaled.y}, 2, 0);
    EXPECT_FLOAT_EQ(scaled.radius, 1);
    const prim::Rectangle r = transformed(prim::Rectangle{1, 0, 0.4f, 0.2f, kWhite},
                                          PointMap::rotate(3.14159265f / 2, {0, 0}));
    expect_point({r.cx, r.cy}, 0, 1);
    EXPECT_FLOAT_EQ(r.width, 0.4f);  // stays axis-aligned, sizes unchanged by rotation
    const prim::Line l = transformed(prim::Line{0, 0, 1, 0, 0.1f, kWhite}, PointMap::translate({1, 2}));
    expect_point({l.x1, l.y1}, 1, 2);
    EXPECT_FLOAT_EQ(l.thickness, 0.1f);
    prim::StrokedPath path{{PathCommand::move_to(1, 1), PathCommand::quad_to(2, 2, 3, 1)}, kWhite, 0.1f};
    // Scaling by 2 about (1, 1) sends the control point (2, 2) to (3, 3) and the end point (3, 1)
    // to (5, 1), and it doubles thickness.
    const prim::StrokedPath sp = transformed(path, PointMap::scale(2, {1, 1}));
    expect_point({sp.commands[1].v[0], sp.commands[1].v[1]}, 3, 3);  // control points move too
    expect_point({sp.commands[1].v[2], sp.commands[1].v[3]}, 5, 1);
    EXPECT_FLOAT_EQ(sp.thickness, 0.2f);
}

TEST(Layout, UnderlineOutlineAndBackground) {
    // The box of Text "ab" of size 0.1 at the origin.
    const Bounds text{-0.055f, 0.055f, -0.05f, 0.05f};
    // The underline spans the box width times 1.1, 0.055 * 1.1 = 0.0605 each side, at min_y -0.05
    // minus the 0.03 gap.
    const prim::Line u = underline_geometry(text, 0.03f, 1.1f, 0.006f, kWhite);
    expect_point({u.x1, u.y1}, -0.0605f, -0.08f);
    expect_point({u.x2, u.y2}, 0.0605f, -0.08f);
    // A zero box padded by 0.05 gives four sides in order, bottom, right, top, left, each ending
    // where the next begins.
    const auto sides = outline_geometry(Bounds{0, 0, 0, 0}, 0.05f, 0.006f, kWhite);
    const Pieces lines(sides.begin(), sides.end());
    expect_line(lines[0], -0.05f, -0.05f, 0.05f, -0.05f);
    expect_line(lines[1], 0.05f, -0.05f, 0.05f, 0.05f);
    expect_line(lines[2], 0.05f, 0.05f, -0.05f, 0.05f);
    expect_line(lines[3], -0.05f, 0.05f, -0.05f, -0.05f);
    const prim::Rectangle bg = background_geometry(Bounds{1, 1, 2, 2}, 0, kWhite);
    // A zero-width box with zero padding still yields a rectangle 1e-6 wide.
    EXPECT_FLOAT_EQ(bg.width, 1e-6f);
    EXPECT_FLOAT_EQ(bg.cy, 2);
}

}  // namespace
}  // namespace korvel::shapes
