#include <gtest/gtest.h>

#include <initializer_list>

#include "render/vulkan/memory.hpp"

namespace korvel::vulkan {
namespace {

constexpr VkMemoryPropertyFlags kLocal = VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT;
constexpr VkMemoryPropertyFlags kHost = VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT;
constexpr VkMemoryPropertyFlags kCached = VK_MEMORY_PROPERTY_HOST_CACHED_BIT;

VkPhysicalDeviceMemoryProperties memory_types(std::initializer_list<VkMemoryPropertyFlags> types) {
    VkPhysicalDeviceMemoryProperties properties{};
    for (VkMemoryPropertyFlags flags : types) {
        properties.memoryTypes[properties.memoryTypeCount++].propertyFlags = flags;
    }
    return properties;
}

TEST(MemoryType, PreferenceNeverBecomesARequirement) {
    // A single type that is everything at once, as on software rasterisers.
    const auto unified = memory_types({kLocal | kHost | kCached});
    EXPECT_EQ(find_memory_type(unified, 0b1, kHost, kLocal), 0u);
    EXPECT_EQ(find_memory_type(unified, 0b1, 0, kLocal), 0u);

    // A discrete card: device-only memory first, host memory second.
    const auto discrete = memory_types({kLocal, kHost, kHost | kCached});
    EXPECT_EQ(find_memory_type(discrete, 0b111, kHost, kLocal), 1u);   // falls back to the first host type
    EXPECT_EQ(find_memory_type(discrete, 0b111, kHost, kCached), 2u);  // takes the preferred one
    EXPECT_EQ(find_memory_type(discrete, 0b111, 0, kLocal), 0u);
    EXPECT_EQ(find_memory_type(discrete, 0b001, kHost, kLocal), std::nullopt);  // the resource allows no host type
    EXPECT_EQ(find_memory_type(discrete, 0b100, 0, kLocal), 2u);
}

}  // namespace
}  // namespace korvel::vulkan
