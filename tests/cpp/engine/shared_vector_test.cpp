/*
 * Checks SharedVector, whose copies share one buffer until one of them is written through. The
 * written copy then gets its own buffer while the others keep the old contents. A default-built
 * one reads as empty and gains storage on mutate(). The last test runs it through a Timeline and
 * shows that editing the current shapes after scheduling does not alter what a scheduled frame
 * shows.
 */
#include "engine/shared_vector.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/animation_fixtures.hpp"
#include "engine/timeline.hpp"

namespace korvel {
namespace {

TEST(SharedVector, CopiesShareUntilOneIsChanged) {
    const SharedVector<int> original = std::vector<int>{1, 2, 3};
    SharedVector<int> copy = original;
    EXPECT_EQ(copy.data(), original.data());

    copy[1] = 20;  // writing through the index copies first
    EXPECT_NE(copy.data(), original.data());
    EXPECT_EQ(original.vector(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(copy.vector(), (std::vector<int>{1, 20, 3}));

    const int* detached = copy.data();
    // With no other holder the buffer pointer does not change, so a write that needs no copy makes
    // none.
    copy[0] = 10;  // a list nobody else holds is changed in place
    EXPECT_EQ(copy.data(), detached);
    copy.mutate().push_back(4);
    EXPECT_EQ(copy.vector(), (std::vector<int>{10, 20, 3, 4}));
    EXPECT_EQ(original.size(), 3u);
}

TEST(SharedVector, EmptyListsReadAsEmptyAndGrowOnMutate) {
    SharedVector<int> none;
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.begin(), none.end());
    const SharedVector<int> from_empty = std::vector<int>{};
    EXPECT_EQ(from_empty.size(), 0u);
    none.mutate().push_back(5);
    EXPECT_EQ(none.front(), 5);
    EXPECT_EQ(none.back(), 5);
    EXPECT_TRUE(from_empty.empty());
}

TEST(SharedVector, ChangingTheRegistryLeavesScheduledFramesAlone) {
    Timeline timeline;
    timeline.current_shapes.mutate().push_back({prim::Polygon{{{0, 0}, {1, 0}, {0, 1}}, Color{}}, 1, 0});
    ASSERT_TRUE(wait(timeline, 10, 1.0f));
    const std::vector<ShapeRecord> scheduled_records = timeline.segments[0].shapes.records();
    const auto& scheduled = std::get<prim::Polygon>(scheduled_records[0].primitive).points;
    // The scheduled record's points and the current ones compare equal by address, so the points
    // are shared as well. Writing current[0] below still leaves frame 3 and the scheduled copy at
    // x = 0.
    auto& current = std::get<prim::Polygon>(timeline.current_shapes[0].primitive).points;
    EXPECT_EQ(scheduled.data(), current.data());  // shared, not copied

    current[0] = Point{5, 5};
    const auto shown = state_at_frame(timeline, 3);
    EXPECT_EQ(std::get<prim::Polygon>(shown[0].primitive).points[0].x, 0.0f);
    EXPECT_EQ(scheduled[0].x, 0.0f);
}

}  // namespace
}  // namespace korvel
