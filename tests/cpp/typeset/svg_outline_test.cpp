/*
 * Checks svg_outline, which reads an SVG string's viewBox and its path, rect and circle elements
 * and returns either path commands in scene coordinates with the given colour, or an error.
 * SvgPlacement carries the anchor position, size, font_size, anchor corner and horizontal
 * alignment; the viewBox height becomes size × font_size scene units. Expected results are written
 * as test::describe text. The cases trace the mapping with small numbers, the order elements are
 * emitted in, which elements are dropped, the error texts, and bounds on real dvisvgm fixtures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "typeset/svg_outline.hpp"
#include "typeset_test_support.hpp"

namespace korvel {
namespace {

constexpr Color kBlue{0.0f, 0.0f, 1.0f, 0.5f};

// Same shape as the path-data helper: the described commands, or "error: " plus display_text of
// the error.
std::string outline_text(std::string_view content, const SvgPlacement& placement) {
    const auto outline = svg_outline(content, kBlue, placement);
    return outline ? test::describe(outline->commands) : "error: " + display_text(outline.error());
}

// A 10 x 20 viewBox with one path through the given SVG points.
std::string box_10x20_through(std::string_view points) {
    return "<svg viewBox=\"0 0 10 20\"><path d=\"M" + std::string(points) + "\"/></svg>";
}

// viewBox 0 0 10 10 at height 10 with its top-left corner on the origin maps (x, y) to (x, -y).
constexpr SvgPlacement kUnitPlacement{0.0f, 0.0f, 10.0f, 1.0f, Anchor::TopLeft, Align::Center};
// With kUnitPlacement the 10-unit viewBox maps to 10 scene units, a scale of 1, with its top-left
// corner on the origin. Expected coordinates are therefore the SVG ones with y negated.
std::string in_unit_box(std::string_view elements) {
    return "<svg viewBox='0 0 10 10'>" + std::string(elements) + "</svg>";
}

// The 20-unit viewBox height becomes 1 scene unit, a scale of 0.05. SVG (0, 0) is 5 left of and 10
// above the centre (5, 10), giving (−0.25, 0.5); y is negated because SVG y grows downward.
TEST(SvgOutline, MapsTheViewBoxCentreToTheAnchor) {
    const SvgPlacement centred{0.0f, 0.0f, 1.0f, 1.0f, Anchor::Center, Align::Center};
    EXPECT_EQ(outline_text(box_10x20_through("5 10 0 0 10 20"), centred), "M0,0 L-0.25,0.5 L0.25,-0.5");

    // Align::Left pins the left edge's midpoint to the anchor, shifting every x by half the
    // 0.5-wide box: the centre point moves from 0 to 0.25.
    SvgPlacement left = centred;
    left.align = Align::Left;
    EXPECT_EQ(outline_text(box_10x20_through("5 10 0 0 10 20"), left), "M0.25,0 L0,0.5 L0.5,-0.5");

    // Doubling font_size doubles the scale to 0.1, so (0, 0), which is (−5, −10) from the centre,
    // lands at (−0.5, 1).
    SvgPlacement doubled = centred;
    doubled.font_size = 2.0f;
    EXPECT_EQ(outline_text(box_10x20_through("5 10 0 0"), doubled), "M0,0 L-0.5,1");

    // An offset viewBox is accepted, and so is a negative height, which makes the scale
    // negative and so mirrors the picture horizontally.
    EXPECT_EQ(outline_text("<svg viewBox='100 50 10 20'><path d='M105 60 100 50'/></svg>", centred),
              "M0,0 L-0.25,0.5");
    // In the offset box, (100, 50) is (−5, −10) from the centre (105, 60), exactly as before. With
    // height −20 the scale is −0.05, and (0, 0) is (−5, 10) from the centre (5, −10), giving
    // (0.25, 0.5).
    EXPECT_EQ(outline_text("<svg viewBox='0 0 10 -20'><path d='M5 -10 0 0'/></svg>", centred), "M0,0 L0.25,0.5");
}

TEST(SvgOutline, OriginAndAlignChooseThePointOnTheAnchor) {
    // Which SVG point of the 10 x 20 viewBox lands exactly on the anchor (1, 2).
    const struct {
        Anchor origin;
        Align align;
        std::string_view svg_point;
    } cases[] = {
        {Anchor::Center, Align::Center, "5 10"},  {Anchor::Center, Align::Left, "0 10"},
        {Anchor::Center, Align::Right, "10 10"},  {Anchor::TopLeft, Align::Right, "0 0"},
        {Anchor::TopRight, Align::Left, "10 0"},  {Anchor::BottomLeft, Align::Center, "0 20"},
        {Anchor::BottomRight, Align::Center, "10 20"},
    };
    // The path's only point sits where origin and align should pin it to the anchor, so a single
    // move to (1, 2) proves the choice. In these cases a corner anchor fixes both coordinates
    // whatever the align, and align picks left, middle or right only for Anchor::Center.
    for (const auto& c : cases) {
        const SvgPlacement placement{1.0f, 2.0f, 1.0f, 1.0f, c.origin, c.align};
        EXPECT_EQ(outline_text(box_10x20_through(c.svg_point), placement), "M1,2")
            << "origin " << int(c.origin) << " align " << int(c.align);
    }
}

// The circle comes first in the markup, yet the output holds the path's 2 commands, then the
// rect's 5, then the circle's 6. The path's id attribute contributes nothing.
TEST(SvgOutline, PathsRectanglesAndCirclesInThatOrder) {
    const auto outline = svg_outline(in_unit_box("<circle cx='1' cy='2' r='3'/><rect x='1' y='2' width='3' height='4'/>"
                                                 "<path id='p' d='M 1 1 L 2 2'/>"),
                                     kBlue, kUnitPlacement);
    ASSERT_TRUE(outline) << display_text(outline.error());
    EXPECT_EQ(outline->color.b, kBlue.b);
    EXPECT_EQ(outline->color.a, kBlue.a);
    ASSERT_EQ(outline->commands.size(), 13u);
    const std::vector<PathCommand> path_and_rect(outline->commands.begin(), outline->commands.begin() + 7);
    // The rect becomes a move, three lines and a close around x 1..4 and SVG y 2..6, with y
    // negated.
    EXPECT_EQ(test::describe(path_and_rect), "M1,-1 L2,-2 M1,-2 L4,-2 L4,-6 L1,-6 Z");
    // The circle about (1, 2) with radius 3, in SVG space before the (x, -y) mapping.
    const float k = 0.5522848f * 3.0f;
    const std::vector<PathCommand> circle{
        PathCommand::move_to(4, 2),
        PathCommand::cubic_to(4, 2 + k, 1 + k, 5, 1, 5),
        PathCommand::cubic_to(1 - k, 5, -2, 2 + k, -2, 2),
        PathCommand::cubic_to(-2, 2 - k, 1 - k, -1, 1, -1),
        PathCommand::cubic_to(1 + k, -1, 4, 2 - k, 4, 2),
        PathCommand::close(),
    };
    for (std::size_t i = 0; i < circle.size(); ++i) {
        const PathCommand& got = outline->commands[7 + i];
        EXPECT_EQ(got.tag, circle[i].tag) << i;
        for (int j = 0; j < 6; j += 2) {
            EXPECT_NEAR(got.v[j], circle[i].v[j], 1e-5) << i;
            // Odd slots of v hold y values, so the expected SVG y is negated to match the (x, −y)
            // mapping.
            EXPECT_NEAR(got.v[j + 1], -circle[i].v[j + 1], 1e-5) << i;
        }
    }
}

TEST(SvgOutline, ElementsThatAreSkipped) {
    const struct {
        std::string_view elements;
        std::string_view expected;
    } cases[] = {
        {"<rect width='3' height='4'/>", "M0,0 L3,0 L3,-4 L0,-4 Z"},  // x and y default to 0
        {"<rect rx='7' x='1' stroke-width='9' width='3' height='4'/>", "M1,0 L4,0 L4,-4 L1,-4 Z"},
        {"<rect x='1' height='4'/><rect width='3' height='0'/><rect width='-3' height='4'/><path d='M1 1'/>", "M1,-1"},
        {"<rect width='3px' height='4pt'/>", "M0,0 L3,0 L3,-4 L0,-4 Z"},
        {"<circle r='0'/><circle cx='5'/><path d='M1 1'/>", "M1,-1"},
        {"<path id='M 1 1 L 2 2'/><path d='M1 1'/>", "M1,-1"},  // `id` is not `d`
        {"<path/><path d=''/><path d='M1 1'/>", "M1,-1"},
    };
    // A rect with a missing, zero or negative width or height is dropped, while a missing x or y
    // defaults to 0, and px or pt suffixes are read past. A circle without a positive r is
    // dropped, and so is a path with no d or an empty one.
    for (const auto& c : cases) EXPECT_EQ(outline_text(in_unit_box(c.elements), kUnitPlacement), c.expected) << c.elements;
}

TEST(SvgOutline, OnlyACircleIsEnough) {
    // A lone circle still yields its six commands; it does not fall into the "no drawable data"
    // error below.
    const auto outline = svg_outline(in_unit_box("<circle r='1'/>"), kBlue, kUnitPlacement);
    ASSERT_TRUE(outline);
    EXPECT_EQ(outline->commands.size(), 6u);
}

TEST(SvgOutline, Errors) {
    const SvgPlacement ok{0.0f, 0.0f, 1.0f, 1.0f, Anchor::Center, Align::Center};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        std::string_view content;
        SvgPlacement placement;
        std::string_view expected;
    } cases[] = {
        {" \n\t\u3000", ok, "failed to parse SVG: SVG content must not be empty"},
        {"<svg></svg>", ok, "failed to parse SVG: missing viewBox attribute"},
        {"<svg viewBox=0></svg>", ok, "failed to parse SVG: missing viewBox attribute"},
        {"<svg viewBox='0 0 10'/>", ok, "failed to parse SVG: expected 4 numbers in viewBox, got 3"},
        {"<svg viewBox='0 0 10 10 1'/>", ok, "failed to parse SVG: expected 4 numbers in viewBox, got 5"},
        {"<svg viewBox='0 0 10 20%'/>", ok, "failed to parse SVG: invalid number '%'"},
        {"<svg viewBox='0 0 10 0'/>", ok, "failed to parse SVG: viewBox height must be non-zero"},
        {"<svg viewBox='0 0 10 -1.1920929e-7'/>", ok, "failed to parse SVG: viewBox height must be non-zero"},
        {"<svg viewBox='0 0 1 1'><path d='M 0 0 C'/></svg>", ok, "failed to parse SVG: expected six numbers"},
        {"<svg viewBox='0 0 1 1'><path d='M0 0'/><rect x='1%' width='1' height='1'/></svg>", ok,
         "failed to parse SVG: invalid number '%'"},
        {"<svg viewBox='0 0 1 1'><rect width='1'/><rect width='1' height='0'/></svg>", ok,
         "failed to parse SVG: SVG did not contain any drawable <path> or <rect> data"},
        {"<svg/>", {0, 0, 1, 0, Anchor::Center, Align::Center}, "invalid TeX option: font_size must be > 0 (got 0)"},
        {"<svg/>", {0, 0, 1, nan, Anchor::Center, Align::Center}, "invalid TeX option: font_size must be > 0 (got NaN)"},
        {"<svg/>", {0, 0, -1.5f, 0, Anchor::Center, Align::Center}, "invalid TeX option: font_size must be > 0 (got 0)"},
        {"<svg/>", {0, 0, -1.5f, 1, Anchor::Center, Align::Center}, "invalid TeX option: size must be > 0 (got -1.5)"},
    };
    // font_size is checked before size, so size −1.5 is reported only once font_size is positive,
    // and a NaN font_size prints as NaN. White space alone, including U+3000, counts as empty. A
    // viewBox height of magnitude 1.1920929e-7 counts as zero, while 2e-7 passes. Path and
    // attribute errors get the same parse prefix.
    for (const auto& c : cases) EXPECT_EQ(outline_text(c.content, c.placement), "error: " + std::string(c.expected)) << c.content;
    // Just above the epsilon is a usable height.
    EXPECT_TRUE(svg_outline("<svg viewBox='0 0 1 2e-7'><path d='M0 0'/></svg>", kBlue, ok));
}

TEST(SvgOutline, ReadsDvisvgmOutputInsideItsBox) {
    for (const char* name : {"dvisvgm_x.svg", "dvisvgm_integral.svg", "dvisvgm_sqrt_sum.svg"}) {
        const std::string svg = test::fixture(name);
        const SvgPlacement placement{0.0f, 0.0f, 1.0f, 1.0f, Anchor::Center, Align::Center};
        const auto outline = svg_outline(svg, kWhite, placement);
        ASSERT_TRUE(outline) << name << ": " << display_text(outline.error());
        std::size_t paths = 0;
        // Each drawn path starts with at least one move, so the count of "<path" openings is a
        // lower bound for commands with tag 0.
        for (std::size_t at = svg.find("<path"); at != std::string::npos; at = svg.find("<path", at + 1)) ++paths;
        std::size_t moves = 0;
        for (const PathCommand& c : outline->commands) moves += c.tag == 0;
        EXPECT_GE(moves, paths) << name;
        // --exact-bbox puts every glyph inside the viewBox, which maps to height 1 around the origin;
        // control points may stick out a little.
        for (const PathCommand& c : outline->commands) {
            for (int i = 0; i < 6; ++i) EXPECT_LT(std::fabs(c.v[i]), 8.0f) << name;
            // Only tags 0 and 1 are held to the 0.5 half-height plus a margin; the other tags
            // carry control points that may leave the box.
            if (c.tag == 0 || c.tag == 1) {
                EXPECT_LE(std::fabs(c.v[1]), 0.55f) << name;
            }
        }
    }
}

}  // namespace
}  // namespace korvel
