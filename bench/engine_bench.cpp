// Per-frame engine work without callbacks: the timeline's shapes of a frame, the duplicate-id
// rule and the drawing order, as a frame source does them for a 5,000-shape segment; 500
// dynamic circles following a tracked value; the wireframes of a default torus and sphere; and
// the shapes of a frame of a timeline of tens of thousands of one-frame segments.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/dynamic_circle.hpp"
#include "engine/registry.hpp"
#include "engine/render_state.hpp"
#include "engine/timeline.hpp"
#include "engine/tracks.hpp"
#include "engine/wireframe.hpp"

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
        timeline.current_shapes.mutate().push_back(std::move(r));
    }
    (void)wait(timeline, 30, 10.0f);
    return timeline;
}

// `segments` one-frame pauses showing one circle.
Timeline long_timeline(std::uint32_t segments) {
    Timeline timeline;
    timeline.current_shapes.mutate().push_back({prim::Circle{0, 0, 0.1f, kWhite}, 1, 0});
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

    // As the frame source does per frame: the bound name refreshed from its track, then every
    // circle evaluated into a record (x = 0.5 * t + x0).
    constexpr std::size_t kCircles = 500;
    const ValueTrack track{{{0, 300, 0.0f, 1.0f, RateFunction::Linear}}, 0.0f};
    std::vector<DynamicCircle> circles;
    for (std::size_t i = 0; i < kCircles; ++i) {
        const StateExpr x = make_expr(expr::Add{make_expr(expr::Mul{const_expr(0.5f), var_expr("t")}),
                                                const_expr(-1.6f + static_cast<float>(i % 25) * 0.11f)});
        circles.push_back({x, const_expr(-0.9f + static_cast<float>(i / 25) * 0.09f), const_expr(0.02f), kWhite, i + 1});
    }
    StateStore store;
    const double eval_us = median_us(301, [&](int frame) {
        store.values["t"] = value_at(track, static_cast<std::uint32_t>(frame));
        RenderState state;
        state.reserve(kCircles);
        for (const DynamicCircle& c : circles) state.push_back(*evaluate_circle(c, store));
    });
    std::printf("dynamic circles %zu, one bound tracker   %8.1f us/frame  (%.0f ns/circle)\n", kCircles, eval_us,
                eval_us * 1000.0 / kCircles);

    const prim::SphereSurface sphere{0.5f, kWhite, 12, 8, 0.01f};
    const prim::TorusSurface torus{1.0f, 0.3f, kWhite, 20, 12, 0.008f};
    std::size_t segments = 0;
    const double wire_us = median_us(301, [&](int frame) {
        const Camera camera{0.7f + 0.01f * static_cast<float>(frame), 0.6f, 3.0f, 1.6f, 1.0f};
        segments = sphere_wireframe(sphere, camera).size() + torus_wireframe(torus, camera).size();
    });
    std::printf("wireframes, default sphere + torus       %8.1f us/frame  (%zu segments)\n", wire_us, segments);

    for (const std::uint32_t segments : {1000u, 30000u}) {
        const Timeline timeline = long_timeline(segments);
        const double us = median_us(301, [&](int i) {
            const auto frame = static_cast<std::uint32_t>(i) * 7919u % segments;  // spread over the timeline
            if (state_at_frame(timeline, frame).size() != 1) std::abort();
        });
        std::printf("state_at_frame in %5u segments              %8.2f us/frame\n", segments, us);
    }
}
