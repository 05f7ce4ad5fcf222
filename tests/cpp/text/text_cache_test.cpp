#include <gtest/gtest.h>

#include <memory>

#include "text/text_cache.hpp"

namespace korvel::text {
namespace {

TextKey key(const std::string& content, float px = 20.0f, const PixelWindow& window = {0, 0, 10, 5}) {
    return {content, kWhite, px, window};
}

TEST(TextCache, KeepsWhatAFrameUsesForTheNextAndReleasesTheRest) {
    TextCache<std::shared_ptr<int>> cache;
    auto counted = [](int v) { return std::make_shared<int>(v); };
    std::weak_ptr<int> kept, dropped;
    {
        auto a = counted(1), b = counted(2);
        kept = a;
        dropped = b;
        cache.add(key("kept"), std::move(a));
        cache.add(key("dropped"), std::move(b));
    }
    cache.end_frame();
    // The next frame uses only one of them, found at the same place all frame long.
    std::shared_ptr<int>* found = cache.find(key("kept"));
    ASSERT_TRUE(found);
    EXPECT_EQ(**found, 1);
    EXPECT_EQ(cache.find(key("kept")), found);
    cache.end_frame();
    EXPECT_TRUE(dropped.expired());
    EXPECT_FALSE(kept.expired());
    ASSERT_TRUE(cache.find(key("kept")));
    // A frame without it releases it too.
    cache.end_frame();
    cache.end_frame();
    EXPECT_TRUE(kept.expired());
}

TEST(TextCache, EveryPartOfTheKeyTellsEntriesApart) {
    TextCache<int> cache;
    cache.add(key("label"), 1);
    const TextKey others[] = {key("label "), key("label", 20.5f), key("label", 20.0f, {1, 0, 10, 5}),
                              key("label", 20.0f, {0, 0, 10, 6}), {"label", {1, 1, 1, 0.5f}, 20.0f, {0, 0, 10, 5}}};
    for (const TextKey& other : others) EXPECT_FALSE(cache.find(other)) << other.content << " " << other.px;
    EXPECT_TRUE(cache.find(key("label")));
    // Zero and minus zero draw the same pixels.
    cache.add({"cyan", {0.0f, 1, 1, 1}, 20.0f, {0, 0, 10, 5}}, 2);
    EXPECT_TRUE(cache.find({"cyan", {-0.0f, 1, 1, 1}, 20.0f, {0, 0, 10, 5}}));
}

}  // namespace
}  // namespace korvel::text
