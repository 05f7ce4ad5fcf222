#pragma once
// How overlapping sub-animations share one segment's progress.
#include <cstddef>
#include <vector>

namespace korvel {

// Local progress of each of `count` ShowCreation targets at overall progress p: target i draws
// over [0.7·i·w, 0.7·i·w + w] with w = 1 / (0.7·(count − 1) + 1); a single target gets clamp(p, 0, 1).
std::vector<float> distribute_show_creation(std::size_t count, float p);

struct ProgressWindow {
    float start = 0.0f;
    float end = 1.0f;
};

// Window of child `index` among `count` grouped children: each lasts w = 1 / ((count − 1)·lag_ratio + 1)
// and starts index·lag_ratio·w into the segment.
ProgressWindow group_window(std::size_t index, std::size_t count, float lag_ratio);

}  // namespace korvel
