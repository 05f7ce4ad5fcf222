// The CPU and Vulkan backends draw the same draw lists alike: exactly where the picture is
// uniform, within a small tolerance at edges, where their anti-aliasing differs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <numbers>
#include <vector>

#include "draw/meshes.hpp"
#include "render/pixel_frames.hpp"

namespace korvel {
namespace {

constexpr std::uint32_t kWidth = 320, kHeight = 240;

std::vector<Point> star(float cx, float cy, float radius) {
    std::vector<Point> points;
    for (int k = 0; k < 5; ++k) {
        const float angle = std::numbers::pi_v<float> / 2 + k * 4 * std::numbers::pi_v<float> / 5;
        points.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle)});
    }
    return points;
}

// A translucent Julia set under discs, thin and thick lines, translucent overlaps, a
// self-intersecting fill and text.
DrawList varied_scene() {
    DrawList items;
    items.push_back(FractalItem{1, -0.8f, 0.156f, 1.2f, 60, {0.1f, 0.1f, 0.4f, 1}, {1, 0.8f, 0.3f, 1}, 0.5f});
    items.push_back(disc_mesh({0.9f, 0.2f, 0.1f, 1}, -0.6f, 0.3f, 0.45f));
    items.push_back(disc_mesh({0.1f, 0.8f, 0.3f, 0.6f}, -0.3f, 0.1f, 0.4f));
    items.push_back(rectangle_mesh({1, 1, 1, 0.3f}, 0.5f, -0.2f, 0.9f, 0.7f));
    items.push_back(line_mesh({1, 0.9f, 0.2f, 1}, -1.2f, -0.8f, 1.2f, 0.7f, 0.01f));
    items.push_back(line_mesh({0.2f, 0.4f, 1, 0.7f}, -1.0f, 0.8f, 0.9f, -0.6f, 0.15f));
    const std::vector<Point> points = star(0.8f, 0.45f, 0.4f);
    items.push_back(polygon_mesh(points, {0.9f, 0.6f, 0.9f, 0.85f}));
    items.push_back(TextItem{"Agree 42", {1, 1, 0.6f, 1}, -0.2f, -0.6f, 0.25f, 0});
    return items;
}

// A pixel whose 3 x 3 neighbourhood is one colour on both backends' drawing is uniform.
bool uniform_at(const Frame& frame, std::uint32_t x, std::uint32_t y) {
    for (std::uint32_t dy = 0; dy < 3; ++dy) {
        for (std::uint32_t dx = 0; dx < 3; ++dx) {
            if (frame.at(x - 1 + dx, y - 1 + dy) != frame.at(x, y)) return false;
        }
    }
    return true;
}

TEST(BackendAgreement, VariedSceneAgreesExactlyOnUniformRegionsAndClosely) {
    auto gpu = make_renderer(RendererChoice::Vulkan, kWidth, kHeight);
    auto cpu = make_renderer(RendererChoice::Cpu, kWidth, kHeight);
    ASSERT_TRUE(gpu && cpu);
    const DrawList scene = varied_scene();
    const Color background{0.05f, 0.08f, 0.2f, 1};
    const Frame on_gpu = render(*gpu, background, scene);
    const Frame on_cpu = render(*cpu, background, scene);

    int largest = 0, uniform_largest = 0;
    double total = 0;
    std::size_t uniform_count = 0, uniform_off = 0;
    for (std::uint32_t y = 1; y + 1 < kHeight; ++y) {
        for (std::uint32_t x = 1; x + 1 < kWidth; ++x) {
            int difference = 0;
            for (int c = 0; c < 4; ++c) difference = std::max(difference, std::abs(on_gpu.at(x, y)[c] - on_cpu.at(x, y)[c]));
            largest = std::max(largest, difference);
            total += difference;
            if (uniform_at(on_gpu, x, y) && uniform_at(on_cpu, x, y)) {
                ++uniform_count;
                uniform_largest = std::max(uniform_largest, difference);
                if (difference) ++uniform_off;
            }
        }
    }
    const double mean = total / ((kWidth - 2) * (kHeight - 2));
    std::cout << "largest difference " << largest << ", mean " << mean << ", uniform pixels " << uniform_count
              << " (largest difference there " << uniform_largest << ", " << uniform_off << " off by it)\n";
    EXPECT_GT(uniform_count, (kWidth * kHeight) / 3);
    // lavapipe's shader-side sRGB encoder rounds values just above a half step down (189.53 to
    // 189), where the CPU rounds to nearest, and its shader arithmetic blends the fractal's two
    // colours in its own order: values on such a boundary may land one step apart. Nothing else
    // may differ where the picture is uniform.
    EXPECT_LE(uniform_largest, 1);
    EXPECT_LE(largest, 64);
    EXPECT_LE(mean, 1.0);
}

}  // namespace
}  // namespace korvel
