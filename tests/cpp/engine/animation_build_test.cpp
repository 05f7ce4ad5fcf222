/*
 * Tests how play requests are checked and built against a registry of shapes already in the scene
 * before they become animations. Single plays go through build_animation, and grouped plays go
 * through build_grouped_animation with a lag ratio. Each failure is checked by its error kind and
 * by its exact message text, so these tests also fix which check runs first. Successful builds are
 * opened to check the records they carry and the progress window each group child gets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/animation_build.hpp"
#include "engine/animation_fixtures.hpp"

namespace korvel {
namespace {

using testing::circle;
using testing::square;

// ASSERT_FALSE ends only this helper, not the calling loop, so one unexpected success still lets
// the remaining cases run; the message is streamed as context for that failure.
void expect_error(const Result<Animation>& built, ErrorKind kind, const std::string& message) {
    ASSERT_FALSE(built) << message;
    EXPECT_EQ(built.error().kind, kind);
    EXPECT_EQ(built.error().message, message);
}

// The registry holds shapes 1 (layer 4) and 2.
const std::vector<ShapeRecord> kRegistry{circle(1, 4, 0.5f), circle(2)};

// Each case fails on exactly one rule against kRegistry, which holds ids 1 and 2: FadeIn of id 1
// is already present, FadeOut and Transform of id 3 are not present, and the Transform into
// square(2) and the ShowCreation containing circle(2) both hit the present id 2.
TEST(BuildAnimation, PresenceChecks) {
    struct Case {
        VisualAnimation stored;
        std::string message;
    };
    const std::vector<Case> cases = {
        {anim::FadeIn{circle(1)}, "FadeIn target is already present in the scene"},
        {anim::FadeOut{circle(3)}, "FadeOut target is not present in the scene"},
        {anim::Transform{circle(3), square(4)}, "Transform source is not present in the scene"},
        {anim::Transform{circle(1), square(2)}, "Transform target is already present in the scene"},
        {anim::ShowCreation{{circle(3), circle(2)}}, "ShowCreation target is already present in the scene"},
        // Duplicates are found before presence.
        {anim::ShowCreation{{circle(2), circle(2)}}, "ShowCreation target contains duplicate shape ids"},
    };
    for (const Case& c : cases) expect_error(build_animation(kRegistry, c.stored), ErrorKind::Value, c.message);

    EXPECT_TRUE(build_animation(kRegistry, anim::FadeIn{circle(3)}));
    EXPECT_TRUE(build_animation(kRegistry, anim::FadeOut{circle(2)}));
    EXPECT_TRUE(build_animation(kRegistry, anim::ShowCreation{{circle(3), circle(4)}}));
    // The target id equals the source id here, so the "target already present" rule does not count
    // the source itself.
    EXPECT_TRUE(build_animation(kRegistry, anim::Transform{circle(1), square(1)}));  // into itself
}

// The stored source says layer 0 and alpha 1, but the built Transform carries the registry's
// record for id 1 (layer 4, alpha 0.5); the target keeps its own id 5.
TEST(BuildAnimation, TransformStartsFromTheRegisteredRecord) {
    const auto built = build_animation(kRegistry, anim::Transform{circle(1, 0, 1.0f), square(5)});
    ASSERT_TRUE(built);
    const auto& transform = std::get<anim::Transform>(*built);
    EXPECT_EQ(transform.source.layer, 4);
    EXPECT_EQ(testing::circle_alpha(transform.source), 0.5f);
    EXPECT_EQ(transform.target.shape_id, 5u);
}

TEST(BuildAnimation, ShowCreationNeedsTargets) {
    const auto empty = make_show_creation({});
    ASSERT_FALSE(empty);
    EXPECT_EQ(empty.error().message, "ShowCreation target is empty");
    EXPECT_TRUE(make_show_creation({circle(1)}));
    // Wrong-type input is reported as a Type error, while every content rule above is a Value
    // error.
    EXPECT_EQ(not_an_animation_error().error().kind, ErrorKind::Type);
}

const std::string kNotAnAnimation =
    "play expects a FadeIn, FadeOut, ShowCreation, Transform, AnimateValue, AnimateCamera, or list/tuple of visual "
    "animations";
const std::string kValueInGroup =
    "grouped play currently supports visual animations only; use a separate play() for AnimateValue or AnimateCamera";

// The cases fix the order of checks: an empty list is rejected before the NaN lag is looked at,
// the lag is rejected before a child's presence error, and children are checked front to back so
// the first bad child decides the error.
TEST(BuildGroupedAnimation, ChecksInOrder) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const PlayItem fade_in_new{anim::FadeIn{circle(3)}};
    const PlayItem fade_in_present{anim::FadeIn{circle(1)}};
    struct Case {
        std::vector<PlayItem> items;
        float lag_ratio;
        ErrorKind kind;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{}, nan, ErrorKind::Value, "play animation list cannot be empty"},
        {{fade_in_present}, -1.0f, ErrorKind::Value, "lag_ratio must be finite and >= 0"},
        {{fade_in_new}, nan, ErrorKind::Value, "lag_ratio must be finite and >= 0"},
        {{fade_in_new}, inf, ErrorKind::Value, "lag_ratio must be finite and >= 0"},
        {{fade_in_present, ValueOrCameraAnimation{}}, 0.0f, ErrorKind::Value,
         "FadeIn target is already present in the scene"},
        {{fade_in_new, ValueOrCameraAnimation{}, fade_in_present}, 0.0f, ErrorKind::Type, kValueInGroup},
        {{fade_in_new, NotAnAnimation{}}, 0.0f, ErrorKind::Type, kNotAnAnimation},
        // Every child is checked against the registry as it was before the play.
        {{PlayItem{anim::FadeIn{circle(5)}}, PlayItem{anim::FadeOut{circle(5)}}}, 0.0f, ErrorKind::Value,
         "FadeOut target is not present in the scene"},
        {{PlayItem{anim::Transform{circle(1), square(6)}}, PlayItem{anim::FadeOut{circle(1)}}}, 0.0f,
         ErrorKind::Value, "grouped play cannot target the same shape id more than once"},
        {{PlayItem{anim::ShowCreation{{circle(7), circle(8)}}}, PlayItem{anim::FadeIn{circle(8)}}}, 0.0f,
         ErrorKind::Value, "grouped play cannot target the same shape id more than once"},
    };
    for (const Case& c : cases) {
        expect_error(build_grouped_animation(kRegistry, c.items, c.lag_ratio), c.kind, c.message);
    }
}

// With three children and lag 0.5 the expected windows fit a width of 1 / (1 + 0.5 · 2) = 0.5 and
// starts of index · 0.5 · 0.5, giving 0, 0.25 and 0.5.
TEST(BuildGroupedAnimation, ChildrenGetStaggeredWindows) {
    const std::vector<PlayItem> items{PlayItem{anim::FadeIn{circle(3)}}, PlayItem{anim::FadeOut{circle(2)}},
                                      PlayItem{anim::Transform{circle(1), square(9)}}};
    const auto built = build_grouped_animation(kRegistry, items, 0.5f);
    ASSERT_TRUE(built);
    const auto& children = std::get<anim::Group>(*built).children;
    ASSERT_EQ(children.size(), 3u);
    const float starts[] = {0.0f, 0.25f, 0.5f};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(children[i].window_start, starts[i]);
        EXPECT_EQ(children[i].window_end, starts[i] + 0.5f);
    }
    EXPECT_TRUE(std::holds_alternative<anim::FadeIn>(children[0].animation));
    EXPECT_TRUE(std::holds_alternative<anim::FadeOut>(children[1].animation));
    EXPECT_EQ(std::get<anim::Transform>(children[2].animation).source.layer, 4);  // built like a single play

    // -0.0 passes the ">= 0" lag check and puts every window start at zero, including the last
    // child's.
    const auto negative_zero = build_grouped_animation(kRegistry, items, -0.0f);
    ASSERT_TRUE(negative_zero);
    EXPECT_EQ(std::get<anim::Group>(*negative_zero).children[2].window_start, 0.0f);
}

}  // namespace
}  // namespace korvel
