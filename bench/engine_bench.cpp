// Per-frame engine work without callbacks: the timeline's shapes of a frame, the duplicate-id
// rule and the drawing order, as a frame source does them for a 5,000-shape segment; and the
// shapes of a frame of a timeline of tens of thousands of one-frame segments.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/registry.hpp"
#include "engine/render_state.hpp"
#include "engine/timeline.hpp"

using namespace korvel;

namespace {

template <class Fn>
double median_us(int repeats, Fn&& fn) {
    std::vector<double> samples;
    for (int i = 0; i < repeats; ++i) {
        const auto start = std::chrono::steady_clock::now();
        fn(i);
        samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::ranges::sort(samples);
    return samples[samples.size() / 2];
}

Timeline timeline_of(std::size_t shapes, bool pixel_sized) {
    Timeline timeline;
    for (std::size_t i = 0; i < shapes; ++i) {
        const float x = static_cast<float>(i % 100) * (pixel_sized ? 12.0f : 0.02f);
        ShapeRecord r{prim::Circle{x, x, pixel_sized ? 5.0f : 0.01f, kWhite}, 5000 - i, static_cast<std::int32_t>(i % 7)};
        timeline.current_shapes.push_back(std::move(r));
    }
    (void)wait(timeline, 30, 10.0f);
    return timeline;
}

// `segments` one-frame pauses showing one circle.
Timeline long_timeline(std::uint32_t segments) {
    Timeline timeline;
    timeline.current_shapes.push_back({prim::Circle{0, 0, 0.1f, kWhite}, 1, 0});
    for (std::uint32_t i = 0; i < segments; ++i) (void)append_pause(timeline, 1);
    return timeline;
}

}  // namespace

int main() {
    constexpr std::size_t kShapes = 5000;
    for (const bool pixel : {false, true}) {
        const Timeline timeline = timeline_of(kShapes, pixel);
        const double us = median_us(301, [&](int frame) {
            RenderState state = state_at_frame(timeline, static_cast<std::uint32_t>(frame));
            if (duplicate_id_error(state)) std::abort();
            sort_drawing_order(state);
            if (pixel) map_pixels_to_world(state, 1280, 720);
        });
        std::printf("render_state %zu-shape pause%-13s %8.1f us/frame  (%.0f ns/shape)\n", kShapes,
                    pixel ? " (pixel mode)" : "", us, us * 1000.0 / kShapes);
    }
    for (const std::uint32_t segments : {1000u, 30000u}) {
        const Timeline timeline = long_timeline(segments);
        const double us = median_us(301, [&](int i) {
            const auto frame = static_cast<std::uint32_t>(i) * 7919u % segments;  // spread over the timeline
            if (state_at_frame(timeline, frame).size() != 1) std::abort();
        });
        std::printf("state_at_frame in %5u segments              %8.2f us/frame\n", segments, us);
    }
}
