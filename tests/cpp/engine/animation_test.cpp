/*
 * Tests how animations change a list of shape records at a given progress and what they leave
 * behind once finished. apply_at takes an animation, the current records and a progress value and
 * returns a new list; final_state does the same for a finished play under a rate function.
 * Show-creation staggering and group windows are tested on their own through
 * distribute_show_creation and group_window, and then again through the groups that use them. The
 * expected numbers are worked out in the comments beside each check.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/animation.hpp"
#include "engine/animation_fixtures.hpp"
#include "engine/stagger.hpp"

namespace korvel {
namespace {

using testing::circle;
using testing::circle_alpha;
using testing::ids_of;
using testing::line;
using testing::square;
using Ids = std::vector<std::uint64_t>;

// FadeIn scales the record's own alpha by progress: 0.5 × 0.5 = 0.25, and at progress 1.5 alpha
// reaches 1.5 because nothing clamps it.
TEST(ApplyAt, FadesScaleOpacityUnclamped) {
    const auto faded_in = apply_at(anim::FadeIn{circle(5, 0, 0.5f)}, {circle(1)}, 0.5f);
    ASSERT_EQ(ids_of(faded_in), (Ids{1, 5}));
    EXPECT_EQ(circle_alpha(faded_in[1]), 0.25f);
    EXPECT_EQ(circle_alpha(apply_at(anim::FadeIn{circle(5)}, {}, 1.5f)[0]), 1.5f);

    // The list holds id 1 at alpha 0.8 while the animation stores alpha 1, and 0.8 × (1 − 0.25) =
    // 0.6 shows the listed value is used.
    const auto faded_out = apply_at(anim::FadeOut{circle(1, 0, 1.0f)}, {circle(1, 0, 0.8f), circle(2)}, 0.25f);
    ASSERT_EQ(ids_of(faded_out), (Ids{1, 2}));
    EXPECT_FLOAT_EQ(circle_alpha(faded_out[0]), 0.6f);  // the listed record fades, not the stored one
    EXPECT_EQ(circle_alpha(faded_out[1]), 1.0f);

    // A target missing from the list is drawn from the animation's own record.
    const auto absent = apply_at(anim::FadeOut{circle(3, 0, 0.8f)}, {circle(1)}, 0.25f);
    ASSERT_EQ(ids_of(absent), (Ids{1, 3}));
    EXPECT_FLOAT_EQ(circle_alpha(absent[1]), 0.6f);
}

// For a Julia fractal only its own alpha field fades (0.8 × 0.5 = 0.4) and its colour alphas stay
// at 1.
TEST(ApplyAt, FractalsFadeThroughTheirAlphaField) {
    const ShapeRecord fractal{prim::Julia{0, 0, 1, 100, Color{}, Color{}, 0.8f}, 4, 0};
    const auto shapes = apply_at(anim::FadeIn{fractal}, {}, 0.5f);
    const auto& julia = std::get<prim::Julia>(shapes[0].primitive);
    EXPECT_FLOAT_EQ(julia.alpha, 0.4f);
    EXPECT_EQ(julia.color_a.a, 1.0f);
}

// At 0.75 the rectangle target is shown, while at 0.25 below the source circle still is; the layer
// comes from the listed record when there is one (6, not 4 or 9) and from the source when it must
// be appended.
TEST(ApplyAt, TransformReplacesTheSourceInPlace) {
    const anim::Transform transform{circle(2, 4), square(8, 9)};
    const auto shapes = apply_at(transform, {circle(1), circle(2, 6), circle(3)}, 0.75f);
    ASSERT_EQ(ids_of(shapes), (Ids{1, 2, 3}));
    EXPECT_TRUE(std::holds_alternative<prim::Rectangle>(shapes[1].primitive));
    EXPECT_EQ(shapes[1].layer, 6);  // the listed record's layer

    const auto appended = apply_at(transform, {circle(1)}, 0.25f);
    ASSERT_EQ(ids_of(appended), (Ids{1, 2}));
    EXPECT_TRUE(std::holds_alternative<prim::Circle>(appended[1].primitive));
    EXPECT_EQ(appended[1].layer, 4);
}

// Whatever records are passed in are dropped, and only the Wait's own shapes come back.
TEST(ApplyAt, WaitShowsItsOwnCopy) {
    EXPECT_EQ(ids_of(apply_at(anim::Wait{ShapeList(std::vector{circle(4)})}, {circle(1), circle(2)}, 0.5f)), Ids{4});
}

TEST(ApplyAt, ShowCreationRevealsStaggeredTargets) {
    // An arrow: shaft and tip. At 0.5 the shaft is drawn to 0.85 of its length, the tip to 0.15.
    const ShapeRecord shaft = line(1, 0.0f, 0.0f, 1.0f, 0.0f);
    const ShapeRecord tip = circle(2);
    const auto shapes = apply_at(anim::ShowCreation{{shaft, tip}}, {circle(7)}, 0.5f);
    // Targets are appended after the existing record, in their stored order.
    ASSERT_EQ(ids_of(shapes), (Ids{7, 1, 2}));
    EXPECT_NEAR(std::get<prim::Line>(shapes[1].primitive).x2, 0.85f, 1e-6f);
    EXPECT_NEAR(circle_alpha(shapes[2]), 0.15f, 1e-6f);
}

// A single target gets the overall progress, clamped to [0, 1]. The later cases fit n targets
// sharing windows of width w = 1 / (1 + 0.7 · (n − 1)), each starting 0.7 · w after the one
// before, with local progress (p − start) / w clamped to [0, 1].
TEST(DistributeShowCreation, StaggersWindowsOfSeventyPercentOverlap) {
    EXPECT_EQ(distribute_show_creation(1, 0.3f), std::vector<float>{0.3f});
    EXPECT_EQ(distribute_show_creation(1, 1.5f), std::vector<float>{1.0f});
    EXPECT_EQ(distribute_show_creation(1, -0.5f), std::vector<float>{0.0f});

    const float w = 1.0f / 1.7f;  // two targets: [0, 0.5882353] and [0.4117647, 1]
    EXPECT_FLOAT_EQ(w, 0.5882353f);
    const auto at = [](float p) { return distribute_show_creation(2, p); };
    EXPECT_EQ(at(0.0f), (std::vector<float>{0.0f, 0.0f}));
    // The second window starts at 0.7 · 0.5882353 = 0.4117647, so at 0.4 it has not begun.
    EXPECT_EQ(at(0.4f)[1], 0.0f);
    EXPECT_EQ(at(w)[0], 1.0f);
    EXPECT_EQ(at(1.0f), (std::vector<float>{1.0f, 1.0f}));
    EXPECT_EQ(at(2.0f), (std::vector<float>{1.0f, 1.0f}));
    // At 0.5 the first local progress is 0.5 / 0.5882353 = 0.85, and the second is (0.5 −
    // 0.4117647) / 0.5882353 = 0.15.
    const auto half = at(0.5f);
    EXPECT_FLOAT_EQ(half[0], 0.85f);
    EXPECT_FLOAT_EQ(half[1], 0.15f);

    // Three targets: w = 1 / 2.4, the last starts at 1.4·w.
    const auto three = distribute_show_creation(3, 0.7f);
    const float w3 = 1.0f / 2.4f;
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[0], 1.0f);
    EXPECT_FLOAT_EQ(three[1], (0.7f - 0.7f * w3) / w3);
    EXPECT_FLOAT_EQ(three[2], (0.7f - 1.4f * w3) / w3);
}

// The cases fit a width of 1 / (1 + lag · (count − 1)) and a start of index · lag · width; for
// example index 1 of 3 at lag 0.5 has width 0.5 and starts at 0.25. With one child the lag has no
// effect.
TEST(GroupWindow, LagRatioStaggersEqualWindows) {
    struct Case {
        std::size_t index, count;
        float lag_ratio, start, end;
    };
    for (const Case& c : {Case{0, 2, 1.0f, 0.0f, 0.5f}, Case{1, 2, 1.0f, 0.5f, 1.0f}, Case{2, 3, 0.0f, 0.0f, 1.0f},
                          Case{1, 3, 0.5f, 0.25f, 0.75f}, Case{2, 3, 0.5f, 0.5f, 1.0f},
                          Case{0, 1, 4.0f, 0.0f, 1.0f}}) {
        const ProgressWindow window = group_window(c.index, c.count, c.lag_ratio);
        EXPECT_EQ(window.start, c.start) << c.index << "/" << c.count << " lag " << c.lag_ratio;
        EXPECT_EQ(window.end, c.end) << c.index << "/" << c.count << " lag " << c.lag_ratio;
    }
    // A huge lag leaves the last child an empty window at the very end.
    const ProgressWindow last = group_window(1, 2, 1e30f);
    EXPECT_EQ(last.start, 1.0f);
    EXPECT_EQ(last.end, 1.0f);
}

// Registry id 3 is faded out by the last child; ids 1 and 2 are added by the first two children,
// so they appear only once their windows have started.
TEST(ApplyAtGroup, ChildrenRunInTheirWindows) {
    const anim::Group group{{{anim::FadeIn{circle(1)}, 0.0f, 0.5f},
                             {anim::ShowCreation{{circle(2)}}, 0.5f, 1.0f},
                             {anim::FadeOut{circle(3)}, 0.5f, 1.0f}}};
    const std::vector<ShapeRecord> registry{circle(3)};

    // Local progress of the first child is 0.25 / 0.5 = 0.5, so id 1 is at alpha 0.5 and id 3 is
    // untouched at 1.
    const auto early = apply_at(group, registry, 0.25f);  // later children not started
    ASSERT_EQ(ids_of(early), (Ids{3, 1}));
    EXPECT_EQ(circle_alpha(early[0]), 1.0f);
    EXPECT_EQ(circle_alpha(early[1]), 0.5f);

    // The two later children are halfway through [0.5, 1], so both the revealed id 2 and the
    // fading id 3 sit at alpha 0.5.
    const auto late = apply_at(group, registry, 0.75f);  // the first child completed
    ASSERT_EQ(ids_of(late), (Ids{3, 1, 2}));
    EXPECT_EQ(circle_alpha(late[0]), 0.5f);
    EXPECT_EQ(circle_alpha(late[1]), 1.0f);
    EXPECT_EQ(circle_alpha(late[2]), 0.5f);

    EXPECT_EQ(ids_of(apply_at(group, registry, 1.0f)), (Ids{1, 2}));
}

// The FadeIn window [0.5, 0.5] is empty and the FadeOut window [0.6, 0.4] is inverted; both show
// nothing of their effect before their end and the finished effect from their end on, so id 3
// vanishes at 0.4 and id 1 appears at 0.5.
TEST(ApplyAtGroup, EmptyWindowsJumpAtTheirEnd) {
    const anim::Group group{{{anim::FadeIn{circle(1)}, 0.5f, 0.5f}, {anim::FadeOut{circle(3)}, 0.6f, 0.4f}}};
    const std::vector<ShapeRecord> registry{circle(3)};
    EXPECT_EQ(ids_of(apply_at(group, registry, 0.3f)), Ids{3});
    EXPECT_EQ(ids_of(apply_at(group, registry, 0.4f)), Ids{});
    EXPECT_EQ(ids_of(apply_at(group, registry, 0.5f)), Ids{1});
}

TEST(FinalState, CompletedEffectsPersist) {
    const std::vector<ShapeRecord> registry{circle(1, 2), circle(2)};
    EXPECT_EQ(ids_of(final_state(anim::FadeIn{circle(5)}, registry, RateFunction::Smooth)), (Ids{1, 2, 5}));
    EXPECT_EQ(ids_of(final_state(anim::FadeOut{circle(1)}, registry, RateFunction::Linear)), Ids{2});
    EXPECT_EQ(ids_of(final_state(anim::ShowCreation{{circle(6), line(7, 0, 0, 1, 1)}}, registry,
                                 RateFunction::Linear)),
              (Ids{1, 2, 6, 7}));

    // A Transform of a listed source keeps the listed layer 2, while an appended one keeps the
    // source's layer 5; the target's layer 8 is not used.
    const auto transformed = final_state(anim::Transform{circle(1, 5), square(9, 8)}, registry, RateFunction::Linear);
    ASSERT_EQ(ids_of(transformed), (Ids{1, 2}));
    EXPECT_TRUE(std::holds_alternative<prim::Rectangle>(transformed[0].primitive));
    EXPECT_EQ(transformed[0].layer, 2);
    const auto appended = final_state(anim::Transform{circle(4, 5), square(9, 8)}, registry, RateFunction::Linear);
    ASSERT_EQ(ids_of(appended), (Ids{1, 2, 4}));
    EXPECT_EQ(appended[2].layer, 5);

    const anim::Group group{{{anim::FadeIn{circle(5)}, 0.0f, 0.5f}, {anim::FadeOut{circle(2)}, 0.5f, 1.0f}}};
    EXPECT_EQ(ids_of(final_state(group, registry, RateFunction::Linear)), (Ids{1, 5}));
}

// For these rates the finished play matches its start: added shapes are not added, the faded shape
// keeps alpha 1 and the Transform source is still a circle.
TEST(FinalState, RatesEndingAtZeroLeaveTheShapesAsTheyWere) {
    const std::vector<ShapeRecord> registry{circle(1), circle(2)};
    for (RateFunction rate : {RateFunction::ThereAndBack, RateFunction::Wiggle, RateFunction::ThereAndBackWithPause}) {
        EXPECT_EQ(ids_of(final_state(anim::FadeIn{circle(5)}, registry, rate)), (Ids{1, 2}));
        EXPECT_EQ(ids_of(final_state(anim::ShowCreation{{circle(5)}}, registry, rate)), (Ids{1, 2}));
        const auto faded = final_state(anim::FadeOut{circle(1)}, registry, rate);
        ASSERT_EQ(ids_of(faded), (Ids{1, 2}));
        EXPECT_EQ(circle_alpha(faded[0]), 1.0f);
        const auto transformed = final_state(anim::Transform{circle(1), square(9)}, registry, rate);
        EXPECT_TRUE(std::holds_alternative<prim::Circle>(transformed[0].primitive));
        const anim::Group group{{{anim::FadeIn{circle(5)}, 0.0f, 1.0f}, {anim::FadeOut{circle(2)}, 0.0f, 1.0f}}};
        const auto grouped = final_state(group, registry, rate);
        ASSERT_EQ(ids_of(grouped), (Ids{1, 2}));
        EXPECT_EQ(circle_alpha(grouped[1]), 1.0f);
    }
}

}  // namespace
}  // namespace korvel
