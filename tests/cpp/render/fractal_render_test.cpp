// Fractal items drawn by each backend and read back. Frames are 64 x 48: the fractal's view spans
// 2 / zoom units vertically and 2 * (64 / 48) / zoom horizontally, with uv (0, 0) at the
// bottom-left corner.
#include <gtest/gtest.h>

#include <variant>

#include "draw/meshes.hpp"
#include "render/pixel_frames.hpp"

namespace korvel {
namespace {

constexpr Pixel kHalfGreenHalfRed{188, 188, 0, 255};

FractalItem mandelbrot(float cx, float cy, float zoom, std::uint32_t max_iter, const Color& a, const Color& b,
                       float alpha) {
    return {0, cx, cy, zoom, max_iter, a, b, alpha};
}

FractalItem julia(float c_re, float c_im, float zoom, std::uint32_t max_iter, const Color& a, const Color& b,
                  float alpha) {
    return {1, c_re, c_im, zoom, max_iter, a, b, alpha};
}

class FractalRender : public EachBackend {
protected:
    void SetUp() override {
        renderer_ = make_renderer(64, 48);
        ASSERT_TRUE(renderer_);
    }
    Frame draw(const Color& background, const DrawList& items) { return render(*renderer_, background, items); }

    std::unique_ptr<Renderer> renderer_;
};
KORVEL_ON_EACH_BACKEND(FractalRender);

TEST_P(FractalRender, CentreOfTheMandelbrotSetIsColorAWithItsAlphaTimesAlpha) {
    struct Case {
        float color_a_alpha, alpha;
        Pixel expected;  // over a transparent background
    };
    const Case cases[] = {
        {1.0f, 1.0f, {255, 255, 255, 255}},
        {1.0f, 0.5f, {188, 188, 188, 128}},
        {0.5f, 1.0f, {188, 188, 188, 128}},
        {0.5f, 0.5f, {137, 137, 137, 64}},  // linear 0.25
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.color_a_alpha << " x " << c.alpha);
        const Frame frame =
            draw(kClear, {mandelbrot(0, 0, 1, 64, {1, 1, 1, c.color_a_alpha}, kRed, c.alpha)});
        EXPECT_TRUE(near(frame.at(32, 24), c.expected, kHalfStep));
        EXPECT_TRUE(near(frame.at(31, 23), c.expected, kHalfStep));
    }
}

TEST_P(FractalRender, AlphaZeroDrawsNothing) {
    const Color background{0.2f, 0.4f, 0.6f, 1};
    const Frame expected = draw(background, {});
    for (const FractalItem& item : {mandelbrot(0, 0, 1, 50, kWhite, kRed, 0), julia(-0.8f, 0.156f, 1, 50, kWhite, kRed, 0)}) {
        EXPECT_EQ(draw(background, {item}).bytes, expected.bytes);
    }
}

TEST_P(FractalRender, EscapeCountsPickTheColour) {
    // Everything farther than 2 from the origin escapes on the first iteration: t = 0, color_a.
    expect_uniform(draw(kBlack, {mandelbrot(10, 0, 1, 16, kGreen, kRed, 1)}), kGreenPixel);
    // c near (0.5, 0.5) escapes after 4 of 8 iterations: halfway from black to white.
    expect_uniform(draw(kBlack, {mandelbrot(0.5f, 0.5f, 1e4f, 8, kBlack, kWhite, 1)}), {188, 188, 188, 255}, kHalfStep);
}

TEST_P(FractalRender, ViewIsCentredOnCxCyWithYUp) {
    // cy = 2.5: the top row sees c about 3.5i (escapes at once), the bottom row about 1.5i
    // (escapes after one iteration of two).
    const Frame frame = draw(kBlack, {mandelbrot(0, 2.5f, 1, 2, kGreen, kRed, 1)});
    EXPECT_EQ(frame.at(32, 0), kGreenPixel);
    EXPECT_TRUE(near(frame.at(32, 47), kHalfGreenHalfRed, kHalfStep));
}

TEST_P(FractalRender, JuliaViewSpansTheAspectRatioAcross) {
    // c = 0 squares z: |z| < sqrt(2) never escapes in 2 iterations; 1.19 < |z| < sqrt(2) after one;
    // |z| > sqrt(2) at once. The right-most column sees |z| of about 1.31 only with the aspect.
    const Frame frame = draw(kBlack, {julia(0, 0, 1, 2, kGreen, kRed, 1)});
    EXPECT_EQ(frame.at(32, 24), kGreenPixel);
    EXPECT_TRUE(near(frame.at(63, 24), kHalfGreenHalfRed, kHalfStep));
    EXPECT_TRUE(near(frame.at(0, 24), kHalfGreenHalfRed, kHalfStep));
    EXPECT_EQ(frame.at(63, 0), kGreenPixel);
}

TEST_P(FractalRender, FractalsOfOneKindInAFrameKeepTheirOwnParameters) {
    const Frame frame = draw(kBlack, {mandelbrot(0, 0, 1, 32, kRed, kWhite, 1), mandelbrot(0, 0, 1, 32, kBlue, kWhite, 0.5f)});
    EXPECT_TRUE(near(frame.at(32, 24), {188, 0, 188, 255}, kHalfStep));
    // Again, so that a frame reusing the parameter buffers is covered, and with more items than before.
    const Frame again = draw(kBlack, {julia(0, 0, 1, 32, kBlue, kWhite, 1), mandelbrot(0, 0, 1, 32, kRed, kWhite, 1),
                                      mandelbrot(0, 0, 1, 32, kGreen, kWhite, 0.5f), mandelbrot(0, 0, 1, 32, kBlue, kWhite, 0.5f)});
    EXPECT_TRUE(near(again.at(32, 24), {137, 137, 188, 255}, kHalfStep));  // (0.25, 0.25, 0.5) linear
}

TEST_P(FractalRender, FractalIsDrawnInItsPlaceBetweenShapes) {
    // Red under the left half, then a half-transparent green fractal, then blue over the top half.
    const Frame frame = draw(kBlack, {quad(-3, -3, 0, 3, kRed), mandelbrot(10, 0, 1, 8, kGreen, kRed, 0.5f),
                                      quad(-3, 0, 3, 3, kBlue)});
    EXPECT_TRUE(near(frame.at(10, 40), kHalfGreenHalfRed, kHalfStep));
    EXPECT_TRUE(near(frame.at(50, 40), {0, 188, 0, 255}, kHalfStep));
    EXPECT_EQ(frame.at(10, 5), kBluePixel);
    EXPECT_EQ(frame.at(50, 5), kBluePixel);
}

// A frame with a fractal is drawn in bands of rows, one submission each on the GPU; an invisible
// fractal makes the frame one of bands, and shapes crossing every band edge must come out as they
// do in a frame drawn whole.
TEST_P(FractalRender, AFrameDrawnInBandsHasThePixelsOfOneDrawnWhole) {
    const std::vector<Point> zigzag{{-1.3f, -1}, {1.3f, 0.9f}, {-1.2f, 0.95f}, {0.2f, -0.9f}, {1.1f, -1}};
    const DrawList shapes{
        disc_mesh({0.9f, 0.2f, 0.1f, 1}, -0.2f, 0.3f, 0.8f),
        line_mesh({0.2f, 0.4f, 1, 0.7f}, -1.3f, 1.0f, 1.2f, -0.9f, 0.15f),
        line_mesh({1, 1, 0.2f, 1}, -1.3f, -1.0f, 1.3f, 0.98f, 0.01f),
        polygon_mesh(zigzag, {0.3f, 0.9f, 0.6f, 0.6f}),
        TextItem{"Band 7", {1, 1, 1, 1}, -0.9f, 0.9f, 0.6f, 1},
    };
    DrawList banded = shapes;
    banded.insert(banded.begin() + 2, mandelbrot(0, 0, 1, 400, kWhite, kRed, 0));
    const Color background{0.05f, 0.08f, 0.2f, 1};
    EXPECT_EQ(draw(background, banded).bytes, draw(background, shapes).bytes);
}

// A fractal frame of many seconds (every sample inside the set runs all of max_iter) ends soon
// after the check says stop.
TEST_P(FractalRender, AHeavyFractalFrameStopsWhenTheCheckSaysSo) {
    const auto stopped =
        render_stopping(*renderer_, {mandelbrot(-0.2f, 0.0f, 20.0f, 2'000'000u, kBlack, kWhite, 1.0f)}, 2);
    ASSERT_FALSE(stopped.status);
    EXPECT_TRUE(std::holds_alternative<render_error::Interrupted>(stopped.status.error()));
    EXPECT_EQ(stopped.asked, 2);  // asked until it said stop, then never again
    EXPECT_LT(stopped.seconds, 2.0);
}

}  // namespace
}  // namespace korvel
