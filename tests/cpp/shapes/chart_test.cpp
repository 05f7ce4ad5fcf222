/*
 * Tests chart helpers: number text with saturation, bar and line charts, and the state slider's
 * pieces. The bar and line charts are built by make_bar_chart and make_line_chart, then changed in
 * place. Those tests check that automatic scales follow added data, and what remains after a
 * failed update.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "shapes/chart_bar.hpp"
#include "shapes/chart_line.hpp"
#include "shapes/chart_slider.hpp"
#include "shapes/chart_text.hpp"

namespace korvel {
namespace {

// These are the saturation bounds; the 32-bit ones are widened to int64 to share the parameter
// type.
constexpr std::int64_t kI64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kI64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kI32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kI32Max = std::numeric_limits<std::int32_t>::max();

TEST(CompactNumberText, WholeNumbersPlainOthersWithTwoDecimalsSaturated) {
    struct Case {
        float value;
        std::int64_t lowest, highest;
        const char* text;
    };
    // Values that round to a whole number print with no decimals, and others print with two.
    // 1.005f is stored just below 1.005 and gives "1.00". Anything past the bounds prints the
    // bound itself.
    const Case cases[] = {
        {3.0f, kI64Min, kI64Max, "3"},      {2.999999f, kI64Min, kI64Max, "3"}, {2.5f, kI64Min, kI64Max, "2.50"},
        {0.5f, kI64Min, kI64Max, "0.50"},   {1.005f, kI64Min, kI64Max, "1.00"}, {-4.0f, kI64Min, kI64Max, "-4"},
        {1e10f, kI64Min, kI64Max, "10000000000"}, {1e30f, kI64Min, kI64Max, "9223372036854775807"},
        {-1e30f, kI64Min, kI64Max, "-9223372036854775808"}, {3e9f, kI32Min, kI32Max, "2147483647"},
        {-3e9f, kI32Min, kI32Max, "-2147483648"},
    };
    for (const Case& c : cases) EXPECT_EQ(compact_number_text(c.value, c.lowest, c.highest), c.text) << c.value;
}


TEST(BarChart, AutomaticMaximumFollowsTheBarsAndAFailedRoomCheckKeepsTheBar) {
    // Bars 0.5 and 0.25 give an automatic maximum of 1 and labels named by index.
    auto chart = make_bar_chart(shapes::make_params(kBarChart, std::vector<float>{0.5f, 0.25f}));
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->max_value, 1.0f);
    EXPECT_EQ(chart->labels, (std::vector<std::string>{"0", "1"}));
    // A bar of 4 raises the maximum to 4, and index 5 names no bar among the three.
    ASSERT_TRUE(add_bar(*chart, 4.0f, std::nullopt));
    EXPECT_EQ(chart->max_value, 4.0f);
    EXPECT_EQ(chart->labels.back(), "2");
    EXPECT_FALSE(set_bar_value(*chart, 5, 1.0f));

    // A width of 0.05 with gap 0.03 leaves no room for a third bar. add_bar fails but keeps the
    // value, so drawing fails too.
    BarChartArguments tight = shapes::make_params(kBarChart, std::vector<float>{1.0f, 1.0f});
    tight.width = 0.05f;
    tight.bar_gap = 0.03f;
    auto narrow = make_bar_chart(std::move(tight));
    ASSERT_TRUE(narrow);
    const Status added = add_bar(*narrow, 1.0f, "c");
    ASSERT_FALSE(added);
    EXPECT_EQ(added.error().message, "BarChart.bar_gap leaves no room for bars");
    EXPECT_EQ(narrow->values.size(), 3u);
    EXPECT_FALSE(bar_chart_pieces(*narrow));
}

TEST(LineChart, AutomaticBoundsAndRescaling) {
    // Points with x in [0, 1] and y in [0.2, 0.4] give automatic bounds of [0, 1] on both axes.
    auto chart = make_line_chart(shapes::make_params(kLineChart, std::vector<Point>{{0.0f, 0.2f}, {1.0f, 0.4f}}));
    ASSERT_TRUE(chart);
    EXPECT_EQ((std::array{chart->x_min, chart->x_max, chart->y_min, chart->y_max}), (std::array{0.0f, 1.0f, 0.0f, 1.0f}));
    ASSERT_TRUE(add_data_point(*chart, {2.0f, 5.0f}, false));  // automatic bounds rescale anyway
    EXPECT_EQ(chart->x_max, 2.0f);
    EXPECT_EQ(chart->y_max, 5.0f);
    EXPECT_EQ(line_chart_pieces(*chart).size(), 2u + 2u + 3u);
}

TEST(StateSlider, FillAndHandleClampedAtTheLeftEnd) {
    // Value -2 lies below the slider's range. The fill collapses to a width of 1e-6 starting at
    // the left end, -0.5, so its centre is -0.5 + 0.5e-6, and the handle line sits at -0.5.
    const StateSliderParams slider{"", 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.07f, 0.05f, {}, {}, {}, {}};
    ASSERT_TRUE(check_state_slider(slider));
    const shapes::Pieces pieces = state_slider_pieces(slider, -2.0f);
    ASSERT_EQ(pieces.size(), 3u);
    const auto& fill = std::get<prim::Rectangle>(pieces[1]);
    EXPECT_FLOAT_EQ(fill.width, 1e-6f);
    EXPECT_FLOAT_EQ(fill.cx, -0.5f + 0.5e-6f);
    EXPECT_FLOAT_EQ(std::get<prim::Line>(pieces[2]).x1, -0.5f);
}

}  // namespace
}  // namespace korvel
