/*
 * Splits one segment's progress among staggered sub-animations. Each gets a window of length w,
 * and windows start lag_ratio·w apart, so the last one ends exactly at 1.
 */
#include "engine/stagger.hpp"

#include <algorithm>

namespace korvel {

namespace {

constexpr float kShowCreationLag = 0.7f;

float window_length(std::size_t count, float lag_ratio) {
    return 1.0f / (static_cast<float>(count - 1) * lag_ratio + 1.0f);
}

}  // namespace

std::vector<float> distribute_show_creation(std::size_t count, float p) {
    const float overall = std::clamp(p, 0.0f, 1.0f);
    if (count == 1) return {overall};
    const float w = window_length(count, kShowCreationLag);
    std::vector<float> local(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Equals (overall − 0.7·i·w) / w. For count 2, w ≈ 0.588, so target 1 starts at overall
        // 0.412 and finishes at 1.
        local[i] = std::clamp((w * (static_cast<float>(i) * -kShowCreationLag) + overall) / w, 0.0f, 1.0f);
    }
    return local;
}

ProgressWindow group_window(std::size_t index, std::size_t count, float lag_ratio) {
    const float w = window_length(count, lag_ratio);
    const float start = static_cast<float>(index) * lag_ratio * w;
    return {start, w + start};
}

}  // namespace korvel
