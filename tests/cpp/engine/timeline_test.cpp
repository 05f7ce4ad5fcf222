/*
 * Drives a Timeline through wait, append, append_pause and end_after, then compares what
 * state_at_frame shows at chosen frames with what current_shapes holds afterwards. Each call adds
 * a segment that starts where the previous one ended and records the shapes on screen at its
 * start. It also applies its completed effect to current_shapes at once, so later frames depend on
 * the order of calls. Other cases check copy sharing through records_shared_with, that an
 * overflowing frame count changes nothing, and how rate functions, Transform and Group shape the
 * frames between.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/animation_fixtures.hpp"
#include "engine/timeline.hpp"

namespace korvel {
namespace {

using testing::circle;
using testing::circle_alpha;
using testing::ids_of;
using testing::square;
using Ids = std::vector<std::uint64_t>;

// The largest frame count a u32 can hold; filling the timeline to exactly this makes any further
// frame overflow.
constexpr std::uint32_t kMaxFrames = std::numeric_limits<std::uint32_t>::max();

TEST(Timeline, SegmentsFollowEachOtherAndEndOnTheCompletedState) {
    Timeline timeline;
    // A pause's length is the product of its two numbers: 10 × 2.0 gives 20 frames and 10 × 0.5
    // below gives 5, which is how the total reaches 20 + 10 + 5 = 35.
    ASSERT_TRUE(wait(timeline, 10, 2.0f));  // frames 0..19, nothing on screen
    ASSERT_TRUE(append(timeline, anim::FadeIn{circle(7)}, 10, RateFunction::Linear));  // frames 20..29
    ASSERT_TRUE(wait(timeline, 10, 0.5f));  // frames 30..34
    EXPECT_EQ(frame_count(timeline), 35u);
    ASSERT_EQ(timeline.segments.size(), 3u);
    EXPECT_EQ(timeline.segments[1].start_frame, 20u);
    EXPECT_EQ(timeline.segments[1].end_frame, 30u);

    // Frame 19 is still in the opening pause, taken before any shape existed.
    EXPECT_TRUE(state_at_frame(timeline, 19).empty());
    struct Case {
        std::uint32_t frame;
        float alpha;
    };
    // Linear progress is (frame − 20) / 10, so frame 21 gives 0.1 and 28 gives 0.8. The segment's
    // last frame, 29, shows the completed alpha of 1.0 instead of 0.9, and frame 30 belongs to the
    // next pause and holds it.
    for (const Case& c : {Case{20, 0.0f}, Case{21, 0.1f}, Case{28, 0.8f}, Case{29, 1.0f}, Case{30, 1.0f}}) {
        const auto shapes = state_at_frame(timeline, c.frame);
        ASSERT_EQ(shapes.size(), 1u) << c.frame;
        EXPECT_EQ(circle_alpha(shapes[0]), c.alpha) << c.frame;
    }
    // Frame 35 equals the frame count, one past the last frame, and shows nothing.
    EXPECT_TRUE(state_at_frame(timeline, 35).empty());
    EXPECT_EQ(ids_of(timeline.current_shapes), Ids{7});
}

TEST(Timeline, OneFrameSegmentShowsOnlyItsCompletedState) {
    Timeline timeline;
    // The circle's own alpha is 0.5, so its completed state is 0.5; a one-frame segment goes
    // straight to it instead of the fade's starting 0.0.
    ASSERT_TRUE(append(timeline, anim::FadeIn{circle(1, 0, 0.5f)}, 1, RateFunction::Linear));
    const auto shapes = state_at_frame(timeline, 0);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(circle_alpha(shapes[0]), 0.5f);
    // Zero run time still adds one frame, taking the count from 1 to 2.
    ASSERT_TRUE(wait(timeline, 30, 0.0f));
    EXPECT_EQ(frame_count(timeline), 2u);
}

TEST(Timeline, PausesHoldTheirOwnCopy) {
    Timeline timeline;
    // mutate() gives write access to the list on screen; the first pause then keeps this
    // one-circle state.
    timeline.current_shapes.mutate().push_back(circle(1));
    ASSERT_TRUE(wait(timeline, 10, 1.0f));
    timeline.current_shapes.mutate().push_back(circle(2));  // as add_layer does after the pause
    ASSERT_TRUE(wait(timeline, 10, 1.0f));
    // Frame 9, the first pause's last frame, shows only circle 1, although the list changed after
    // that pause was appended.
    EXPECT_EQ(ids_of(state_at_frame(timeline, 9)), Ids{1});
    EXPECT_EQ(ids_of(state_at_frame(timeline, 10)), (Ids{1, 2}));
    EXPECT_EQ(ids_of(timeline.current_shapes), (Ids{1, 2}));
    // A pause is stored as an ordinary segment holding a Wait animation at the Linear rate.
    EXPECT_EQ(timeline.segments[0].rate, RateFunction::Linear);
    EXPECT_TRUE(std::holds_alternative<anim::Wait>(timeline.segments[0].animation));
}

TEST(Timeline, PausesShareTheListOnScreenUntilItChanges) {
    Timeline timeline;
    // With 8192 shapes, any copy made by a pause would show up as fewer shared records.
    for (std::uint64_t id = 1; id <= 8192; ++id) timeline.current_shapes.mutate().push_back(circle(id));
    // Kept to show below that appending pauses never made the list on screen copy itself.
    const ShapeRecord* on_screen = timeline.current_shapes.data();
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(append_pause(timeline, 1));
    const ShapeList& first = timeline.segments.front().shapes;
    for (const TimelineSegment& segment : timeline.segments) {
        // Each pause segment and the Wait inside it share all 8192 records with the first pause,
        // so a hundred pauses make no copies.
        EXPECT_EQ(segment.shapes.records_shared_with(first), 8192u);
        EXPECT_EQ(std::get<anim::Wait>(segment.animation).shapes.records_shared_with(first), 8192u);
    }
    EXPECT_EQ(timeline.current_shapes.data(), on_screen);
    // A change after the pauses leaves what they show alone.
    ASSERT_TRUE(append(timeline, anim::FadeOut{circle(1)}, 1, RateFunction::Linear));
    // The fade-out removed circle 1 and circle 9000 is added after it, bringing current_shapes
    // back to 8192 records without touching the frames already recorded.
    timeline.current_shapes.mutate().push_back(circle(9000));
    // Frame 99 is the last pause and still shows the original 8192 shapes.
    EXPECT_EQ(state_at_frame(timeline, 99).size(), 8192u);
    EXPECT_EQ(timeline.current_shapes.size(), 8192u);
    // The fade-out's segment holds the list as it stood when it started, still shared in full.
    EXPECT_EQ(timeline.segments.back().shapes.records_shared_with(first), 8192u);
}

// Each play changes one shape among thousands; its segment holds a copy of the chunk around that
// shape and shares the rest with the segment before it, and every frame still shows the play.
TEST(Timeline, PlaysShareTheShapesTheyLeaveUnchanged) {
    constexpr std::uint64_t kShapes = 8192;
    Timeline timeline;
    for (std::uint64_t id = 1; id <= kShapes; ++id) timeline.current_shapes.mutate().push_back(circle(id));
    // A copy of the circle whose circle_alpha is 0.5, used as each Transform's target.
    const auto faded = [](std::uint64_t id) { return circle(id, 0, 0.5f); };
    struct Play {
        Animation animation;
        std::size_t shapes_after;
    };
    // shapes_after is the count after each play: fade-outs remove one shape, the fade-in adds one,
    // and Transforms keep the count.
    const Play plays[] = {
        {anim::Transform{circle(4000), faded(4000)}, kShapes},  // in the middle
        {anim::FadeOut{circle(1)}, kShapes - 1},                // at the front
        {anim::FadeIn{circle(9000)}, kShapes},                  // at the end
        {anim::Transform{circle(kShapes), faded(kShapes)}, kShapes},
        {anim::FadeOut{circle(4001)}, kShapes - 1},
    };
    for (const Play& play : plays) ASSERT_TRUE(append(timeline, play.animation, 1, RateFunction::Linear));
    // The closing pause gives the last play a following segment, so the loop below checks its
    // result too.
    ASSERT_TRUE(append_pause(timeline, 1));
    // Segment i holds the shapes left by play i − 1. Frame i − 1 is that play's only frame and so
    // shows its completed state, which is the same list.
    for (std::size_t i = 1; i < timeline.segments.size(); ++i) {
        const ShapeList& before = timeline.segments[i - 1].shapes;
        const ShapeList& now = timeline.segments[i].shapes;
        EXPECT_EQ(now.size(), plays[i - 1].shapes_after) << i;
        // At most 64 records of a segment may be fresh; the rest must be shared with the segment
        // before it.
        EXPECT_GE(now.records_shared_with(before), now.size() - 2 * 32) << i;
        EXPECT_EQ(now.records(), state_at_frame(timeline, static_cast<std::uint32_t>(i - 1))) << i;
    }
    // Frame 5 is the closing pause, which shows the result of all five plays.
    const std::vector<ShapeRecord> last = state_at_frame(timeline, static_cast<std::uint32_t>(std::size(plays)));
    EXPECT_EQ(last, timeline.current_shapes.vector());
    EXPECT_EQ(circle_alpha(last[3998]), 0.5f);  // id 4000, with 1 faded out before it
    EXPECT_EQ(last.back().shape_id, 9000u);
    // Id 8192 sits second to last, ahead of 9000, and carries its Transform's 0.5 alpha.
    EXPECT_EQ(circle_alpha(last[last.size() - 2]), 0.5f);
}

TEST(Timeline, FailedAppendsChangeNothing) {
    Timeline timeline;
    timeline.current_shapes.mutate().push_back(circle(1));
    // A fade-out of kMaxFrames − 1 frames plus a fade-in of 1 fill the timeline to exactly
    // kMaxFrames frames.
    ASSERT_TRUE(append(timeline, anim::FadeOut{circle(1)}, kMaxFrames - 1, RateFunction::Linear));
    EXPECT_TRUE(timeline.current_shapes.empty());
    ASSERT_TRUE(append(timeline, anim::FadeIn{circle(2)}, 1, RateFunction::Linear));
    EXPECT_EQ(frame_count(timeline), kMaxFrames);

    // Each overflowing call must fail with the same Value error and leave the two segments, the
    // frame count and circle 2 on screen as they were.
    const auto expect_overflow = [&timeline](const Status& status) {
        ASSERT_FALSE(status);
        EXPECT_EQ(status.error().kind, ErrorKind::Value);
        EXPECT_EQ(status.error().message, "timeline frame count overflowed u32");
        EXPECT_EQ(timeline.segments.size(), 2u);
        EXPECT_EQ(frame_count(timeline), kMaxFrames);
        EXPECT_EQ(ids_of(timeline.current_shapes), Ids{2});
    };
    expect_overflow(append(timeline, anim::FadeOut{circle(2)}, 1, RateFunction::Linear));
    // Even a zero-second pause adds a frame, so it overflows too.
    expect_overflow(wait(timeline, 30, 0.0f));
    expect_overflow(append_pause(timeline, kMaxFrames));
    // end_after also fails once one more frame would not fit.
    EXPECT_FALSE(end_after(timeline, 1));

    // A negative run time fails its own check, and no segment is added.
    const Status bad_duration = wait(timeline, 30, -1.0f);
    ASSERT_FALSE(bad_duration);
    EXPECT_EQ(bad_duration.error().message, "run_time must be >= 0");
    EXPECT_EQ(timeline.segments.size(), 2u);
}

TEST(Timeline, ThereAndBackLeavesNoLastingEffect) {
    Timeline timeline;
    timeline.current_shapes.mutate().push_back(circle(1));
    // ThereAndBack plays the fade out and back in over the one segment.
    ASSERT_TRUE(append(timeline, anim::FadeOut{circle(1)}, 10, RateFunction::ThereAndBack));
    EXPECT_EQ(circle_alpha(state_at_frame(timeline, 5)[0]), 0.0f);  // faded out at mid-segment
    // Frame 9, the last, shows the completed there-and-back state, which is back to full alpha.
    EXPECT_EQ(circle_alpha(state_at_frame(timeline, 9)[0]), 1.0f);
    // Because the effect returns to its start, circle 1 stays in current_shapes.
    EXPECT_EQ(ids_of(timeline.current_shapes), Ids{1});

    ASSERT_TRUE(append(timeline, anim::FadeIn{circle(2)}, 10, RateFunction::Wiggle));
    ASSERT_TRUE(append(timeline, anim::ShowCreation{{circle(3)}}, 10, RateFunction::ThereAndBackWithPause));
    ASSERT_TRUE(append(timeline, anim::Transform{circle(1), square(1)}, 10, RateFunction::ThereAndBack));
    // None of the three plays above left a lasting change: circles 2 and 3 are gone, and the
    // Transform leaves id 1 a circle.
    ASSERT_EQ(ids_of(timeline.current_shapes), Ids{1});
    EXPECT_TRUE(std::holds_alternative<prim::Circle>(timeline.current_shapes[0].primitive));
    // Frame 15 lies mid-way through the Wiggle fade-in, frames 10..19, where circle 2 is still
    // visible.
    EXPECT_EQ(ids_of(state_at_frame(timeline, 15)), (Ids{1, 2}));
}

TEST(Timeline, TransformSwitchesKindAtHalfAndKeepsTheSourceIdentity) {
    Timeline timeline;
    timeline.current_shapes = {circle(9), circle(1, 3)};
    // The target has a different id and layer from its source; the primitive is what the Transform
    // takes from it.
    ASSERT_TRUE(append(timeline, anim::Transform{circle(1, 3), square(2, 7)}, 10, RateFunction::Linear));
    const auto kind_at = [&timeline](std::uint32_t frame) {
        const auto shapes = state_at_frame(timeline, frame);
        EXPECT_EQ(ids_of(shapes), (Ids{9, 1}));
        // The variant index tells which primitive kind is on screen.
        return shapes[1].primitive.index();
    };
    EXPECT_EQ(kind_at(3), Primitive(prim::Circle{}).index());
    EXPECT_EQ(kind_at(4), Primitive(prim::Circle{}).index());
    // Frame 5 of 10 is the halfway point, where the kind switches; frame 4 is still a circle.
    EXPECT_EQ(kind_at(5), Primitive(prim::Rectangle{}).index());
    ASSERT_EQ(ids_of(timeline.current_shapes), (Ids{9, 1}));
    EXPECT_TRUE(std::holds_alternative<prim::Rectangle>(timeline.current_shapes[1].primitive));
    // The layer stays at the source's 3.
    EXPECT_EQ(timeline.current_shapes[1].layer, 3);
}

TEST(Timeline, GroupedFadeInsPlayOneAfterAnother) {
    Timeline timeline;
    // Each entry gives a sub-animation plus the start and end fractions of the group's span in
    // which it plays.
    anim::Group group{{{anim::FadeIn{circle(1)}, 0.0f, 0.5f}, {anim::FadeIn{circle(2)}, 0.5f, 1.0f}}};
    ASSERT_TRUE(append(timeline, group, 10, RateFunction::Linear));
    const auto at_4 = state_at_frame(timeline, 4);
    ASSERT_EQ(ids_of(at_4), Ids{1});
    // At frame 4 the group is at 0.4, which is 0.4 / 0.5 = 0.8 of the way through the first fade;
    // the second fade has not started, so circle 2 is not shown.
    EXPECT_FLOAT_EQ(circle_alpha(at_4[0]), 0.8f);
    const auto at_6 = state_at_frame(timeline, 6);
    ASSERT_EQ(ids_of(at_6), (Ids{1, 2}));
    EXPECT_EQ(circle_alpha(at_6[0]), 1.0f);
    // At frame 6 the group is at 0.6: the first fade is done and the second is at (0.6 − 0.5) /
    // 0.5 = 0.2. EXPECT_FLOAT_EQ allows for rounding in that division.
    EXPECT_FLOAT_EQ(circle_alpha(at_6[1]), 0.2f);
    EXPECT_EQ(ids_of(timeline.current_shapes), (Ids{1, 2}));
}

}  // namespace
}  // namespace korvel
