/*
 * Tests how composite scenes place child shapes and keep their layers, children and counts.
 * transform_record applies a ChildTransform (x, y, scale, opacity, angle) to a record by rotating,
 * scaling, then translating points, scaling lengths and multiplying alpha. Checks refuse bad
 * transforms, and transforms that Text, fractal or 3D shapes cannot take. The named-child
 * operations change a child's transform in place, and a failed change leaves the child as it was.
 * Adding layers, children or a whole composite to a registry is refused when input ids repeat or
 * are already present.
 */
#include "engine/composite.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace korvel {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kHalfPi = std::numbers::pi_v<float> / 2;

ShapeRecord record(Primitive p, std::uint64_t id, std::int32_t layer = 0) { return {std::move(p), id, layer}; }

std::string message_of(const Status& s) { return s ? "" : s.error().message; }

TEST(CompositeTransform, RotatesScalesAndTranslatesPointsAndLengths) {
    const ChildTransform t{2, 0, 2, 1, kHalfPi};
    // (1, 0) rotated by a quarter turn is (0, 1), scaled by 2 is (0, 2), and moved by (2, 0) is
    // (2, 2); the radius doubles to 1.
    const auto circle = std::get<prim::Circle>(transform_record(record(prim::Circle{1, 0, 0.5f, kRed}, 1), t).primitive);
    EXPECT_NEAR(circle.x, 2.0f, 1e-6f);
    EXPECT_NEAR(circle.y, 2.0f, 1e-6f);
    EXPECT_EQ(circle.radius, 1.0f);

    const auto line = std::get<prim::Line>(transform_record(record(prim::Line{0, 0, 0, 1, 0.1f, kRed}, 2), t).primitive);
    EXPECT_NEAR(line.x2, 0.0f, 1e-6f);  // (0, 1) turns to (-1, 0), doubled, moved by 2
    EXPECT_NEAR(line.y2, 0.0f, 1e-6f);
    EXPECT_EQ(line.thickness, 0.2f);

    // Every point of the path goes through the same rotate, scale and translate; for example the
    // control point (0, 1) becomes (−1, 0), then (−2, 0), then (0, 0).
    prim::StrokedPath path{{PathCommand::move_to(1, 0), PathCommand::cubic_to(0, 1, 1, 1, 1, 0), PathCommand::close()},
                           kRed, 0.05f};
    const auto moved = std::get<prim::StrokedPath>(transform_record(record(path, 3), t).primitive);
    const float expected[] = {2, 2, 0, 0, 0, 2, 2, 2};  // move_to, then the three cubic points
    EXPECT_NEAR(moved.commands[0].v[0], expected[0], 1e-6f);
    EXPECT_NEAR(moved.commands[0].v[1], expected[1], 1e-6f);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(moved.commands[1].v[i], expected[2 + i], 1e-6f) << i;
    EXPECT_EQ(moved.commands[2].v[0], 0.0f);  // close carries no point
    EXPECT_EQ(moved.thickness, 0.1f);

    const ChildTransform shift{1, -1, 3, 1, 0};
    // (0.5, 0.5) scaled by 3 is (1.5, 1.5), and moving by (1, −1) gives (2.5, 0.5); the text size
    // scales to 0.3.
    const auto text = std::get<prim::Text>(
        transform_record(record(prim::Text{0.5f, 0.5f, 0.1f, kWhite, "a", 0}, 4), shift).primitive);
    EXPECT_EQ(text.cx, 2.5f);
    EXPECT_EQ(text.cy, 0.5f);
    EXPECT_NEAR(text.size, 0.3f, 1e-7f);
}

TEST(CompositeTransform, RectangleBecomesAPolygonOnlyWhenRotated) {
    const ShapeRecord rect = record(prim::Rectangle{1, 0, 2, 1, kRed}, 1);
    // With no angle the rectangle stays a Rectangle, with its centre and both sides multiplied by
    // the scale.
    const auto kept = std::get<prim::Rectangle>(transform_record(rect, {0, 0, 2, 1, 0}).primitive);
    EXPECT_EQ(kept.cx, 2.0f);
    EXPECT_EQ(kept.width, 4.0f);
    EXPECT_EQ(kept.height, 2.0f);

    // A non-zero angle turns the rectangle into a four-point Polygon; the corners of the 2 × 1 box
    // centred at (1, 0) start at its lower-left and run counter-clockwise, each rotated about the
    // origin, and the colour and id are kept.
    const ShapeRecord rotated = transform_record(rect, {0, 0, 1, 1, 0.5f});
    const auto polygon = std::get<prim::Polygon>(rotated.primitive);
    ASSERT_EQ(polygon.points.size(), 4u);
    const float corners[4][2] = {{0, -0.5f}, {2, -0.5f}, {2, 0.5f}, {0, 0.5f}};
    for (int i = 0; i < 4; ++i) {
        const float c = std::cos(0.5f), s = std::sin(0.5f);
        EXPECT_NEAR(polygon.points[i].x, corners[i][0] * c - corners[i][1] * s, 1e-6f) << i;
        EXPECT_NEAR(polygon.points[i].y, corners[i][0] * s + corners[i][1] * c, 1e-6f) << i;
    }
    EXPECT_EQ(polygon.color.r, 1.0f);
    EXPECT_EQ(rotated.shape_id, 1u);
}

TEST(CompositeTransform, OpacityScalesColourAlphaOrFractalAlpha) {
    const ChildTransform half{0, 0, 1, 0.5f, 0};
    EXPECT_EQ(std::get<prim::Circle>(transform_record(record(prim::Circle{0, 0, 1, {1, 1, 1, 0.8f}}, 1), half).primitive)
                  .color.a,
              0.4f);
    // A Mandelbrot's own alpha is scaled (0.5 × 0.5) while its centre and colours stay as they
    // are.
    const auto fractal = std::get<prim::Mandelbrot>(
        transform_record(record(prim::Mandelbrot{0.25f, 0, 1, 10, kWhite, kRed, 0.5f}, 2), half).primitive);
    EXPECT_EQ(fractal.alpha, 0.25f);
    EXPECT_EQ(fractal.cx, 0.25f);
    EXPECT_EQ(fractal.color_a.a, 1.0f);
}

TEST(CompositeChecks, TransformCheckOrder) {
    struct Case {
        ChildTransform t;
        const char* message;
    };
    // Position and angle share one message and are checked first, then scale, then opacity; a zero
    // scale is reported even when the opacity 2 is also bad, and opacity 0 is accepted.
    const Case cases[] = {
        {{kNaN, 0, 0, 2, 0}, "CompositeScene child x, y, and angle must be finite"},
        {{0, kInf, 1, 1, 0}, "CompositeScene child x, y, and angle must be finite"},
        {{0, 0, 0, 2, kNaN}, "CompositeScene child x, y, and angle must be finite"},
        {{0, 0, 0, 2, 0}, "CompositeScene child scale must be a finite value > 0"},
        {{0, 0, kInf, 1, 0}, "CompositeScene child scale must be a finite value > 0"},
        {{0, 0, 1, 1.5f, 0}, "CompositeScene child opacity must be finite and in [0, 1]"},
        {{0, 0, 1, kNaN, 0}, "CompositeScene child opacity must be finite and in [0, 1]"},
        {{0, 0, 1, 0, 0}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(message_of(check_child_transform(c.t)), c.message);
}

TEST(CompositeChecks, NativeShapes) {
    const char* text_angle = "CompositeScene child angle is not supported for Text; use position, scale, and opacity only";
    const char* native =
        "CompositeScene child position, scale, and angle transforms are not supported for fractal or 3D "
        "native-coordinate shapes";
    const ShapeRecord text = record(prim::Text{0, 0, 0.1f, kWhite, "t", 0}, 1);
    const ShapeRecord julia = record(prim::Julia{0, 0, 1, 10, kWhite, kRed, 1}, 2);
    const ShapeRecord torus = record(prim::TorusSurface{1, 0.3f, kWhite, 8, 8, 0.01f}, 3);
    const ShapeRecord circle = record(prim::Circle{0, 0, 1, kWhite}, 4);
    struct Case {
        std::vector<ShapeRecord> records;
        ChildTransform t;
        const char* message;
    };
    // Text refuses only the angle, while fractal and 3D shapes refuse any position, scale or angle
    // change; records are scanned in order, opacity is not judged here, and an empty list passes
    // any transform.
    const Case cases[] = {
        {{circle, text}, {0, 0, 1, 1, 0.1f}, text_angle},
        {{circle, text}, {1, 0, 2, 1, 0}, ""},
        {{text, julia}, {0, 0, 1, 1, 0.1f}, text_angle},  // the first refused record decides
        {{julia, text}, {0, 0, 1, 1, 0.1f}, native},
        {{circle, torus}, {0.1f, 0, 1, 1, 0}, native},
        {{julia}, {0, 0, 1.5f, 1, 0}, native},
        {{julia, text}, {1e-8f, -1e-8f, 1 + 1e-7f, 0.3f, 1e-7f}, ""},  // within tolerance: identity
        {{}, {5, 5, 5, 1, 5}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(message_of(check_native_shapes(c.records, c.t)), c.message);
}

TEST(CompositeScene, LayersChildrenAndCounts) {
    CompositeScene composite;
    // On an empty composite both the next layer and the next child layer are 0.
    EXPECT_EQ(next_child_layer(composite), 0);
    EXPECT_EQ(next_layer_index(composite), 0);
    ASSERT_TRUE(add_composite_layer(composite, {record(prim::Circle{0, 0, 1, kWhite}, 10, 0)}));
    ASSERT_TRUE(add_composite_layer(composite, {record(prim::Circle{0, 0, 1, kWhite}, 11, 1)}));
    EXPECT_EQ(next_layer_index(composite), 2);
    EXPECT_EQ(next_child_layer(composite), 2);
    // The child's own transform moves x by 1, so the second circle is stored at x 2; the whole
    // child counts as one layer even though it holds two records.
    CompositeChild child{{record(prim::Circle{1, 0, 1, kWhite}, 12, 2), record(prim::Circle{2, 0, 1, kWhite}, 13, 2)},
                         "a", {1, 0, 1, 1, 0}, true};
    ASSERT_TRUE(add_composite_child(composite, child));
    EXPECT_EQ(layer_count(composite), 3u);
    EXPECT_EQ(shape_count(composite), 4u);

    const auto content = current_content(composite);
    ASSERT_EQ(content.size(), 4u);
    EXPECT_EQ(content[2].shape_id, 12u);
    EXPECT_EQ(std::get<prim::Circle>(content[2].primitive).x, 2.0f);
    EXPECT_EQ(content[3].layer, 2);

    // Hiding the child drops its two shapes from the counts and from the content, but its layer
    // still counts.
    ASSERT_TRUE(show_child(composite, "a", false));
    EXPECT_EQ(shape_count(composite), 2u);
    EXPECT_EQ(layer_count(composite), 3u);
    EXPECT_EQ(current_content(composite).size(), 2u);

    CompositeChild top{{record(prim::Circle{0, 0, 1, kWhite}, 14, std::numeric_limits<std::int32_t>::max())},
                       std::nullopt, {}, true};
    ASSERT_TRUE(add_composite_child(composite, top));
    // A child on the largest int32 layer leaves the next child layer at that value rather than
    // wrapping around.
    EXPECT_EQ(next_child_layer(composite), std::numeric_limits<std::int32_t>::max());
}

TEST(CompositeScene, DuplicateIdsAndNames) {
    CompositeScene composite;
    const ShapeRecord a = record(prim::Circle{0, 0, 1, kWhite}, 1);
    // Duplicates inside the input are reported before presence in the composite, and failed adds
    // count no layer, which is why the layer count is 2 at the end.
    EXPECT_EQ(message_of(add_composite_layer(composite, {a, a})), "CompositeScene.add_layer input contains duplicate shape ids");
    ASSERT_TRUE(add_composite_layer(composite, {a}));
    EXPECT_EQ(message_of(add_composite_layer(composite, {a})), "CompositeScene shape is already present");
    const ShapeRecord b = record(prim::Circle{0, 0, 1, kWhite}, 2);
    EXPECT_EQ(message_of(add_composite_child(composite, {{b, b}, "c", {}, true})),
              "CompositeScene.add_child input contains duplicate shape ids");
    EXPECT_EQ(message_of(add_composite_child(composite, {{a}, "c", {}, true})), "CompositeScene shape is already present");
    ASSERT_TRUE(add_composite_child(composite, {{b}, "c\"q", {}, true}));
    // The name is quoted with its quote escaped, and a child without a name never clashes.
    EXPECT_EQ(message_of(check_child_name_free(composite, "c\"q")), "CompositeScene child \"c\\\"q\" already exists");
    EXPECT_TRUE(check_child_name_free(composite, std::nullopt));
    EXPECT_EQ(layer_count(composite), 2u);
}

TEST(CompositeScene, ChildrenByName) {
    CompositeScene composite;
    ASSERT_TRUE(add_composite_child(composite, {{record(prim::Mandelbrot{0, 0, 1, 10, kWhite, kRed, 1}, 1)}, "m", {}, true}));
    ASSERT_TRUE(add_composite_child(composite, {{record(prim::Circle{0, 0, 1, kWhite}, 2)}, "c", {}, true}));
    const char* native =
        "CompositeScene child position, scale, and angle transforms are not supported for fractal or 3D "
        "native-coordinate shapes";
    // The Mandelbrot child refuses a position change because its shape keeps native coordinates.
    EXPECT_EQ(message_of(move_child(composite, "m", 0.1f, 0)), native);
    EXPECT_EQ(message_of(move_child(composite, "missing", 0, 0)), "CompositeScene child \"missing\" not found");
    // The finite check on the position runs before the name lookup; set_child_opacity and
    // set_child_transform instead report the missing name first.
    EXPECT_EQ(message_of(move_child(composite, "missing", kNaN, 0)), "CompositeScene child position must be finite");
    EXPECT_EQ(message_of(set_child_opacity(composite, "missing", 7)), "CompositeScene child \"missing\" not found");
    EXPECT_EQ(message_of(set_child_opacity(composite, "c", 7)), "CompositeScene child opacity must be finite and in [0, 1]");
    EXPECT_EQ(message_of(show_child(composite, "missing", true)), "CompositeScene child \"missing\" not found");
    EXPECT_EQ(message_of(set_child_transform(composite, "missing", kNaN, 0, 1, std::nullopt, 0)),
              "CompositeScene child \"missing\" not found");
    EXPECT_EQ(message_of(set_child_transform(composite, "m", 0, 0, 2, std::nullopt, 0)), native);

    ASSERT_TRUE(set_child_opacity(composite, "c", 0.5f));
    // Passing no opacity keeps the 0.5 set just before.
    ASSERT_TRUE(set_child_transform(composite, "c", 1, 2, 3, std::nullopt, 0.25f));
    const ChildTransform& t = composite.children[1].transform;
    EXPECT_EQ(t.x, 1.0f);
    EXPECT_EQ(t.y, 2.0f);
    EXPECT_EQ(t.scale, 3.0f);
    EXPECT_EQ(t.opacity, 0.5f);  // kept
    EXPECT_EQ(t.angle, 0.25f);
    // move_child changes only the position; scale 3 and the rest of the transform stay.
    ASSERT_TRUE(move_child(composite, "c", -1, 0));
    EXPECT_EQ(composite.children[1].transform.x, -1.0f);
    EXPECT_EQ(composite.children[1].transform.scale, 3.0f);
    // A failed change leaves the child as it was.
    EXPECT_FALSE(set_child_transform(composite, "c", 0, 0, -1, 1.0f, 0));
    EXPECT_EQ(composite.children[1].transform.scale, 3.0f);
}

TEST(CompositeScene, AddedToARegistryOnce) {
    std::vector<ShapeRecord> registry{record(prim::Circle{0, 0, 1, kWhite}, 1)};
    const ShapeRecord fresh = record(prim::Circle{0, 0, 1, kWhite}, 2);
    // Duplicates within the input are reported before ids already in the registry, and a refused
    // call adds none of its records.
    EXPECT_EQ(message_of(add_composite_to_registry(registry, {fresh, fresh})),
              "add_composite input contains duplicate shape ids");
    EXPECT_EQ(message_of(add_composite_to_registry(registry, {fresh, registry[0]})),
              "add_composite shape is already present in the scene");
    EXPECT_EQ(registry.size(), 1u);
    ASSERT_TRUE(add_composite_to_registry(registry, {fresh}));
    EXPECT_EQ(registry.size(), 2u);
}

}  // namespace
}  // namespace korvel
