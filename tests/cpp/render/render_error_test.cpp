/*
 * Tests the message text for each render error, and the size rules that decide whether a render
 * target is accepted. The size checks are called directly with chosen widths and heights. The
 * `rejection` helper turns a failed status back into its dimensions, so each case checks both the
 * verdict and that the error carries the exact width and height it was given.
 */
#include <gtest/gtest.h>

#include "render/render_error.hpp"
#include "render/size_rules.hpp"

namespace korvel {
namespace {

using namespace render_error;

TEST(RenderError, DisplayTexts) {
    EXPECT_EQ(display_text(InvalidDimensions{4097, 16}),
              "invalid render dimensions 4097x16; width and height must be > 0 and fit the selected device limits");
    EXPECT_EQ(display_text(DeviceCreationFailed{"vkCreateDevice returned VK_ERROR_INITIALIZATION_FAILED"}),
              "failed to create the GPU device: vkCreateDevice returned VK_ERROR_INITIALIZATION_FAILED");
    EXPECT_EQ(display_text(MapAsyncFailed{"device lost"}),
              "failed to map the staging buffer for reading: device lost");
    EXPECT_EQ(display_text(GpuOperationFailed{"out of memory"}), "GPU operation failed: out of memory");
    EXPECT_EQ(display_text(AdapterUnavailable{}), "no suitable GPU adapter is available through Vulkan");
    EXPECT_EQ(display_text(ReadbackChannelClosed{}),
              "the staging buffer mapping callback was dropped before it signalled that the readback completed");
}

// Empty for success; otherwise the error must be InvalidDimensions, or std::get throws and the
// test fails.
std::optional<InvalidDimensions> rejection(const RenderStatus& status) {
    if (status) return std::nullopt;
    return std::get<InvalidDimensions>(status.error());
}

TEST(SizeRules, RequestedSize) {
    struct Case {
        std::uint32_t width, height;
        bool accepted;
    };
    // Each limit is tried on both sides: a width of 2^30 - 1 passes and 2^30 fails, a height of
    // 2^31 - 1 passes and 2^31 fails, and a zero on either side fails.
    const Case cases[] = {
        {1, 1, true},           {0, 48, false},        {64, 0, false},
        {(1u << 30) - 1, 1, true}, {1u << 30, 1, false}, {1, (1u << 31) - 1, true},
        {1, 1u << 31, false},
    };
    for (const Case& c : cases) {
        const auto rejected = rejection(check_requested_size(c.width, c.height));
        EXPECT_EQ(!rejected, c.accepted) << c.width << "x" << c.height;
        if (rejected) {
            EXPECT_EQ(rejected->width, c.width);
            EXPECT_EQ(rejected->height, c.height);
        }
    }
}

// With a device limit of 16384 the largest accepted side is 4096, and with a device limit of 4096
// it is 2048, so the device limit decides only when it is the smaller of the two.
TEST(SizeRules, TargetsFitTheSmallerOfDeviceAndDefaultLimit) {
    EXPECT_TRUE(check_targets_fit(4096, 4096, 16384));
    EXPECT_FALSE(check_targets_fit(4097, 1, 16384));
    EXPECT_FALSE(check_targets_fit(1, 4097, 16384));
    EXPECT_TRUE(check_targets_fit(2048, 2048, 4096));
    EXPECT_FALSE(check_targets_fit(2049, 16, 4096));
    EXPECT_FALSE(check_targets_fit(1u << 29, 1u << 30, 16384));  // doubling must not wrap
}

// Four bytes per pixel, rounded up to a multiple of 256: width 65 gives 260 bytes, padded to 512.
TEST(SizeRules, PaddedRows) {
    struct Case {
        std::uint32_t width, padded;
    };
    for (const Case& c : {Case{1, 256}, Case{63, 256}, Case{64, 256}, Case{65, 512}, Case{1280, 5120},
                          Case{4096, 16384}}) {
        EXPECT_EQ(padded_bytes_per_row(c.width), c.padded) << c.width;
    }
}

}  // namespace
}  // namespace korvel
