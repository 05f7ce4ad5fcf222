// A lecture-like timeline: formula-sized outlines stay on screen while hundreds of short
// animations play. Its frames must not change when the way records are stored changes, so the
// draw lists of a window of frames in the middle and of the last frame are checked against
// checksums recorded from an earlier build.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "draw/draw_list.hpp"
#include "draw/mesh_reuse.hpp"
#include "engine/render_state.hpp"
#include "engine/timeline.hpp"

namespace korvel {
namespace {

constexpr int kFormulas = 30;
constexpr int kPlays = 240;
constexpr std::uint64_t kDotId = 1000;
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};

// Glyph-like closed contours with lines, quadratic and cubic curves, at pixel-sized coordinates.
std::vector<PathCommand> stand_in_formula(int index, int glyphs = 10) {
    const float x0 = 60.0f + static_cast<float>(index % 5) * 220.0f;
    const float y0 = 80.0f + static_cast<float>(index / 5) * 90.0f;
    std::vector<PathCommand> path;
    for (int g = 0; g < glyphs; ++g) {
        const float x = x0 + static_cast<float>(g) * 20.0f;
        path.push_back(PathCommand::move_to(x, y0));
        path.push_back(PathCommand::cubic_to(x + 4, y0 + 6, x + 10, y0 + 6, x + 14, y0));
        path.push_back(PathCommand::line_to(x + 16, y0 + 24));
        path.push_back(PathCommand::quad_to(x + 8, y0 + 32, x, y0 + 24));
        path.push_back(PathCommand::close());
    }
    return path;
}

ShapeRecord dot_at(float x) { return {prim::Circle{x, 650.0f, 8.0f, kWhite}, kDotId, 1}; }

const ShapeRecord& record_of(const Timeline& timeline, std::uint64_t id) {
    for (const ShapeRecord& r : timeline.current_shapes) {
        if (r.shape_id == id) return r;
    }
    throw std::logic_error("no record with id " + std::to_string(id));
}

// 30 outlines and a dot, then a cycle of five plays: move the dot, fade a marker in and out,
// pause, and draw a new stroked path progressively.
Timeline lecture() {
    Timeline timeline;
    for (int i = 0; i < kFormulas; ++i) {
        timeline.current_shapes.mutate().push_back({prim::Outline{stand_in_formula(i), kWhite}, static_cast<std::uint64_t>(i), 0});
    }
    timeline.current_shapes.mutate().push_back(dot_at(100.0f));
    for (int i = 0; i < kPlays; ++i) {
        const float x = 100.0f + static_cast<float>(i % 31) * 35.0f;
        const std::uint64_t marker = 2000 + static_cast<std::uint64_t>(i / 5);
        Status status;
        switch (i % 5) {
            case 0:
                status = append(timeline, anim::Transform{record_of(timeline, kDotId), dot_at(x)}, 3,
                                RateFunction::Smooth);
                break;
            case 1:
                status = append(timeline, anim::FadeIn{{prim::Rectangle{x, 600.0f, 20.0f, 20.0f, kRed}, marker, 2}}, 3,
                                RateFunction::Linear);
                break;
            case 2: status = append(timeline, anim::FadeOut{record_of(timeline, marker)}, 2, RateFunction::Linear); break;
            case 3: status = append_pause(timeline, 2); break;
            default: {
                const prim::StrokedPath stroke{
                    {PathCommand::move_to(x, 500.0f), PathCommand::cubic_to(x + 10, 460, x + 30, 540, x + 40, 500)},
                    kRed, 3.0f};
                status = append(timeline, anim::ShowCreation{{{stroke, 3000 + static_cast<std::uint64_t>(i), 3}}}, 4,
                                RateFunction::Linear);
            }
        }
        EXPECT_TRUE(status);
    }
    return timeline;
}

// FNV-1a over the bytes of every draw item of the listed frames, as a frame source builds them
// (reusing the meshes of unchanged records from frame to frame).
std::uint64_t checksum(const Timeline& timeline, std::span<const std::uint32_t> frames, bool pixel_mode) {
    DrawListBuilder draw_lists;
    InterruptPoller never{InterruptCheck{}};
    std::uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](const void* data, std::size_t size) {
        for (const auto* b = static_cast<const unsigned char*>(data); size-- > 0; ++b) h = (h ^ *b) * 1099511628211ull;
    };
    for (const std::uint32_t frame : frames) {
        RenderState state = state_at_frame(timeline, frame);
        sort_drawing_order(state);
        if (pixel_mode) map_pixels_to_world(state, 1280, 720);
        for (const DrawItem& item : draw_lists.build(state, Camera{}, MeshForm::Triangles, never)) {
            const Mesh& mesh = *std::get<SharedMesh>(item);
            mix(mesh.vertices.data(), mesh.vertices.size() * sizeof(MeshVertex));
            mix(mesh.indices.data(), mesh.indices.size() * sizeof(std::uint32_t));
        }
    }
    return h;
}

TEST(LongTimeline, FramesMatchTheRecordedChecksums) {
    const Timeline timeline = lecture();
    ASSERT_EQ(frame_count(timeline), 672u);
    // Two whole cycles of plays around the middle: every kind at every step of its progress.
    std::vector<std::uint32_t> middle;
    for (std::uint32_t f = 322; f < 350; ++f) middle.push_back(f);
    const std::uint32_t last[] = {frame_count(timeline) - 1};

    EXPECT_EQ(checksum(timeline, middle, false), 16798207588576240231ull);
    EXPECT_EQ(checksum(timeline, middle, true), 17530478971292672059ull);
    EXPECT_EQ(checksum(timeline, last, true), 9780531904118774753ull);
}

TEST(LongTimeline, OutlinesOnScreenAreStoredOnce) {
    const Timeline timeline = lecture();
    const auto commands_of = [](const ShapeRecord& r) { return std::get<prim::Outline>(r.primitive).commands.data(); };
    for (const TimelineSegment& segment : timeline.segments) {
        const std::vector<ShapeRecord> shapes = segment.shapes.records();
        for (int i = 0; i < kFormulas; ++i) {
            ASSERT_EQ(commands_of(shapes[i]), commands_of(timeline.current_shapes[i])) << segment.start_frame;
        }
    }
}

}  // namespace
}  // namespace korvel
