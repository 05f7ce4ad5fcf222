#pragma once
// Frames rendered and read back, for tests that look at pixels; the same tests run on every
// backend (the Vulkan one on whatever device there is, a software one included).
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "render/renderer.hpp"

namespace korvel {

using Pixel = std::array<int, 4>;

constexpr Color kClear{0, 0, 0, 0};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Pixel kBlackPixel{0, 0, 0, 255};
constexpr Pixel kWhitePixel{255, 255, 255, 255};
constexpr Pixel kRedPixel{255, 0, 0, 255};
constexpr Pixel kGreenPixel{0, 255, 0, 255};
constexpr Pixel kBluePixel{0, 0, 255, 255};

// Linear 0.5 encodes to 187.52, right at a rounding step: clears (converted on the CPU) give
// 188, but lavapipe's shader-side sRGB encoder gives 187. Values drawn at such half-way points
// are compared with one step of tolerance; every wrong blend or filter is off by far more.
constexpr int kHalfStep = 1;

struct Frame {
    std::uint32_t width = 0, height = 0;
    std::vector<std::uint8_t> bytes;

    Pixel at(std::uint32_t x, std::uint32_t y) const {
        const std::uint8_t* p = &bytes[(std::size_t{y} * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

inline std::unique_ptr<Renderer> make_renderer(RendererChoice backend, std::uint32_t width, std::uint32_t height) {
    auto created = create_renderer(backend, width, height);
    if (!created) {
        ADD_FAILURE() << display_text(created.error());
        return nullptr;
    }
    return std::move(*created);
}

inline std::string backend_name(const testing::TestParamInfo<RendererChoice>& info) {
    return info.param == RendererChoice::Cpu ? "Cpu" : "Vulkan";
}

// A suite of pixel tests run once per backend.
class EachBackend : public testing::TestWithParam<RendererChoice> {
protected:
    std::unique_ptr<Renderer> make_renderer(std::uint32_t width, std::uint32_t height) {
        return korvel::make_renderer(GetParam(), width, height);
    }
};

#define KORVEL_ON_EACH_BACKEND(suite) \
    INSTANTIATE_TEST_SUITE_P(, suite, testing::Values(RendererChoice::Vulkan, RendererChoice::Cpu), backend_name)

inline Frame render(Renderer& renderer, const Color& background, const DrawList& items) {
    Frame frame{renderer.width(), renderer.height(), {}};
    frame.bytes.resize(std::size_t{4} * frame.width * frame.height);
    const auto done = renderer.render_frame(background, items, frame.bytes, {});
    EXPECT_TRUE(done) << (done ? "" : display_text(done.error()));
    return frame;
}

// A frame rendered under a check that says stop when it is asked the `stop_at`-th time.
struct StoppedRender {
    RenderStatus status;
    int asked = 0;
    double seconds = 0;
};

inline StoppedRender render_stopping(Renderer& renderer, const DrawList& items, int stop_at) {
    std::vector<std::uint8_t> bytes(std::size_t{4} * renderer.width() * renderer.height());
    StoppedRender stopped;
    const auto start = std::chrono::steady_clock::now();
    stopped.status = renderer.render_frame(kClear, items, bytes, [&] { return ++stopped.asked == stop_at; });
    stopped.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return stopped;
}

inline Mesh quad(float x0, float y0, float x1, float y1, const Color& c) {
    Mesh mesh;
    for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}) {
        mesh.vertices.push_back({x, y, c.r, c.g, c.b, c.a});
    }
    mesh.indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

inline testing::AssertionResult near(const Pixel& actual, const Pixel& expected, int tolerance) {
    for (int c = 0; c < 4; ++c) {
        if (std::abs(actual[c] - expected[c]) > tolerance) {
            return testing::AssertionFailure() << "got " << testing::PrintToString(actual) << ", expected "
                                               << testing::PrintToString(expected) << " within " << tolerance;
        }
    }
    return testing::AssertionSuccess();
}

inline void expect_uniform(const Frame& frame, const Pixel& expected, int tolerance = 0) {
    for (std::uint32_t y = 0; y < frame.height; ++y) {
        for (std::uint32_t x = 0; x < frame.width; ++x) {
            ASSERT_TRUE(near(frame.at(x, y), expected, tolerance)) << "pixel " << x << "," << y;
        }
    }
}

}  // namespace korvel
