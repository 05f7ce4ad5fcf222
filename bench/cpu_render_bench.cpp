// The CPU renderer alone on content real videos are made of, at 1280x720: per frame, the median
// wall time and the median CPU time of all threads (steadier on a shared machine). Meshes are
// built outside the timing, except in the fill scenes, which time building and drawing apart.
//
//     korvel_cpu_render_bench [frames]
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "draw/meshes.hpp"
#include "render/cpu/cpu_renderer.hpp"

using namespace korvel;

namespace {

constexpr std::uint32_t kWidth = 1280, kHeight = 720;
constexpr Color kBackground{0.02f, 0.02f, 0.03f, 1.0f};

// Sums CPU time over all of the process's threads, so a renderer that works on several threads can
// report more CPU ms than wall ms for a frame.
double cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Sorting a by-value copy leaves the caller's samples in order; for an even count it takes the
// upper middle (4 samples give index 2), and it expects at least one value.
double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

struct Timing {
    double wall_ms, cpu_ms;
};

// Times `run(frame)` over `frames` frames.
Timing time_frames(int frames, const std::function<void(int)>& run) {
    std::vector<double> wall, cpu;
    for (int frame = 0; frame < frames; ++frame) {
        // Both clocks start before `run` and stop after it, and the two medians are taken
        // separately, so the wall and CPU figures can come from different frames.
        const auto start = std::chrono::steady_clock::now();
        const double cpu_start = cpu_seconds();
        run(frame);
        cpu.push_back(1e3 * (cpu_seconds() - cpu_start));
        wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return {median(wall), median(cpu)};
}

void report(const char* scene, const char* part, Timing t) {
    std::printf("%-22s %-8s %9.2f %9.2f\n", scene, part, t.wall_ms, t.cpu_ms);
    std::fflush(stdout);
}

// Gives each index a fixed colour by taking i times a different multiplier modulo 100 for each
// channel; i = 3 gives (0.11, 0.83, 0.39).
Color hue(int i, float alpha) {
    return {static_cast<float>(i * 37 % 100) / 100.0f, static_cast<float>(i * 61 % 100) / 100.0f,
            static_cast<float>(i * 13 % 100) / 100.0f, alpha};
}

// 300 lines across the frame, moving every frame: slanted at 30 degrees or horizontal.
DrawList lines(int frame, bool diagonal) {
    DrawList items;
    // Lifts every line by 0.002 units per frame (0.02 by frame 10), so consecutive frames never
    // draw the same geometry.
    const float shift = 0.002f * static_cast<float>(frame);
    for (int i = 0; i < 300; ++i) {
        // Before the shift, lines are spread evenly from -1 (i = 0) to 1 (i = 299).
        const float y = -1.0f + 2.0f * static_cast<float>(i) / 299.0f + shift;
        // A diagonal line climbs 2 units over its 3.6-unit run from x = -1.8 to 1.8, and a
        // horizontal one keeps both ends at y.
        const float rise = diagonal ? 1.0f : 0.0f;
        items.emplace_back(line_mesh(hue(i, 0.8f), -1.8f, y - rise, 1.8f, y + rise, 0.004f));
    }
    return items;
}

DrawList labels() {
    DrawList items;
    for (int i = 0; i < 60; ++i) {
        // Places the labels on a grid of 6 columns, 0.6 apart from x = -1.5, with rows 0.2 apart
        // going down from y = 0.9; label 13 sits at (-0.9, 0.5).
        items.emplace_back(TextItem{"label " + std::to_string(i), kWhite, -1.5f + static_cast<float>(i % 6) * 0.6f,
                                    0.9f - static_cast<float>(i / 6) * 0.2f, 0.08f, 0});
    }
    return items;
}

DrawList mandelbrot(int frame) {
    // Zoom grows by a factor of 50 every 60 frames: 1 at frame 0, and about 7.07 (the square root
    // of 50) at frame 30.
    const float zoom = std::pow(50.0f, static_cast<float>(frame) / 60.0f);
    return {FractalItem{0, -0.7435f, 0.1314f, zoom, 256, {0, 0, 0.05f, 1}, {1, 0.5f, 0.1f, 1}, 1.0f}};
}

// `count` small triangles in one path: side by side on a grid, or piled up in the centre.
std::vector<PathCommand> triangles(int count, bool overlapping) {
    std::vector<PathCommand> path;
    // Picks the column count so the grid has a 16:9 shape; 1000 triangles give ceil(sqrt(1777.8))
    // = 43 columns with a cell of about 0.081, and 24 rows.
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count) * 16.0 / 9.0)));
    const float cell = 3.5f / static_cast<float>(columns);
    for (int i = 0; i < count; ++i) {
        float x = -1.75f + static_cast<float>(i % columns) * cell, y = -1.0f + static_cast<float>(i / columns) * cell;
        // Each triangle takes 80% of its cell, so neighbours on the grid leave gaps.
        float size = 0.8f * cell;
        if (overlapping) {
            // In the piled mode, x repeats every 97 triangles and y every 89, inside a 0.9-wide
            // square; with size 0.1 they overlap heavily.
            x = -0.5f + 0.9f * static_cast<float>(i % 97) / 97.0f;
            y = -0.5f + 0.9f * static_cast<float>(i % 89) / 89.0f;
            size = 0.1f;
        }
        // Every triangle is its own closed contour of four commands within the single path.
        path.push_back(PathCommand::move_to(x, y));
        path.push_back(PathCommand::line_to(x + size, y));
        path.push_back(PathCommand::line_to(x + 0.5f * size, y + size));
        path.push_back(PathCommand::close());
    }
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 15;
    auto renderer = create_cpu_renderer(kWidth, kHeight);
    if (!renderer) return 1;
    // The frame buffer holds four bytes per pixel (3,686,400 bytes) and is reused by every render.
    std::vector<std::uint8_t> out(std::size_t{4} * kWidth * kHeight);
    const auto draw = [&](const DrawList& items) {
        // Aborts when a render fails, so no timing is printed for a frame that was not drawn.
        if (!(*renderer)->render_frame(kBackground, items, out, {})) std::abort();
    };
    // Fill meshes are built in the form this renderer draws, so the build timing matches what a
    // real render would do.
    const MeshForm fills = (*renderer)->fill_form();  // as a render would build them
    std::printf("%-22s %-8s %9s %9s\n", "scene (1280x720)", "part", "wall ms", "cpu ms");
    for (const bool diagonal : {false, true}) {
        std::vector<DrawList> lists;
        // Builds all the line lists before timing, so only drawing is measured.
        for (int f = 0; f < frames; ++f) lists.push_back(lines(f, diagonal));
        report(diagonal ? "300 diagonal lines" : "300 horizontal lines", "draw",
               time_frames(frames, [&](int f) { draw(lists[f]); }));
    }
    const DrawList text = labels();
    report("60 still labels", "draw", time_frames(frames, [&](int) { draw(text); }));
    // Here the one-item list is built inside the timed call.
    report("mandelbrot 256", "draw", time_frames(frames, [&](int f) { draw(mandelbrot(f)); }));
    for (const auto& [count, overlapping] : {std::pair{1000, false}, {4000, false}, {16000, false}, {64000, false},
                                              {1000, true}, {4000, true}}) {
        const std::vector<PathCommand> path = triangles(count, overlapping);
        const std::string scene = std::to_string(count / 1000) + "k triangles" + (overlapping ? " piled" : "");
        DrawList items(1);
        // Caps the frame count so the number of triangles built per scene stays near 64000 or
        // below: 1000 gives min(frames, 64), 16000 gives 4, and 64000 gives 1.
        const int fill_frames = std::max(1, std::min(frames, 64000 / count));
        // Each build replaces the single item, so the draw timing then uses the last mesh that was
        // built.
        report(scene.c_str(), "build", time_frames(fill_frames, [&](int) { items[0] = fill_path_mesh(path, kWhite, fills); }));
        report(scene.c_str(), "draw", time_frames(fill_frames, [&](int) { draw(items); }));
    }
}
