/*
 * Checks the easing curves. parse_rate_func maps a name to a RateFunction code, or returns a Value
 * error that quotes the name. rate_value clamps t to [0, 1] and evaluates the chosen curve in
 * float. The tests walk every code from 0 to kRateFunctionCount − 1 and check end points and the
 * sign of zero, clamping down to the bit, interior values against double-precision references
 * written from the formulas, and selected values against the same float expressions. A last test
 * pins where the pause curve's ramps meet its flat top.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "engine/rate_function.hpp"

namespace korvel {
namespace {

// Codes are cast straight from ints, so every loop relies on the enum running from 0 to
// kRateFunctionCount − 1 in the order of the names list below.
RateFunction code(int c) { return static_cast<RateFunction>(c); }

TEST(ParseRateFunc, EveryNameAndFamilyAlias) {
    const std::vector<std::string> names = {
        "linear", "smooth", "there_and_back", "rush_into", "rush_from",
        "slow_into", "there_and_back_with_pause", "wiggle", "lingering", "exponential_decay",
        "quad_in", "quad_out", "quad_in_out", "cubic_in", "cubic_out", "cubic_in_out",
        "quart_in", "quart_out", "quart_in_out", "quint_in", "quint_out", "quint_in_out",
        "sine_in", "sine_out", "sine_in_out", "expo_in", "expo_out", "expo_in_out",
        "circ_in", "circ_out", "circ_in_out", "back_in", "back_out", "back_in_out",
        "bounce_in", "bounce_out", "bounce_in_out", "elastic_in", "elastic_out", "elastic_in_out"};
    // Ties the list to the enum count, so adding a curve without naming it here fails before the
    // loop reads past the end.
    ASSERT_EQ(names.size(), std::size_t{kRateFunctionCount});
    for (int c = 0; c < kRateFunctionCount; ++c) {
        const auto parsed = parse_rate_func(names[c]);
        ASSERT_TRUE(parsed) << names[c];
        EXPECT_EQ(*parsed, code(c)) << names[c];
    }
    // A bare family name with no _in or _out suffix parses to that family's in_out variant.
    const std::vector<std::pair<std::string, RateFunction>> families = {
        {"quad", RateFunction::QuadInOut},   {"cubic", RateFunction::CubicInOut},
        {"quart", RateFunction::QuartInOut}, {"quint", RateFunction::QuintInOut},
        {"sine", RateFunction::SineInOut},   {"expo", RateFunction::ExpoInOut},
        {"circ", RateFunction::CircInOut},   {"back", RateFunction::BackInOut},
        {"bounce", RateFunction::BounceInOut}, {"elastic", RateFunction::ElasticInOut}};
    for (const auto& [name, expected] : families) {
        const auto parsed = parse_rate_func(name);
        ASSERT_TRUE(parsed) << name;
        EXPECT_EQ(*parsed, expected) << name;
    }
}

TEST(ParseRateFunc, UnknownNamesAreQuotedInTheMessage) {
    const std::string tail =
        " (expected linear, smooth, there_and_back, or an easing name like quad, sine_out, bounce, elastic)";
    // Matching is exact: wrong case, a space on either side, and partial names such as in_out or
    // there_and all fail. The name is shown in quotes, and any quote, backslash or newline inside
    // it is written with a backslash escape, as the last case shows. An empty name shows as two
    // quotes.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Linear", "\"Linear\""},     {" linear", "\" linear\""}, {"quad_in_out ", "\"quad_in_out \""},
        {"", "\"\""},                 {"in_out", "\"in_out\""},   {"there_and", "\"there_and\""},
        {"a\"b\\c\n", "\"a\\\"b\\\\c\\n\""}};
    for (const auto& [name, shown] : cases) {
        const auto parsed = parse_rate_func(name);
        ASSERT_FALSE(parsed) << name;
        EXPECT_EQ(parsed.error().kind, ErrorKind::Value);
        EXPECT_EQ(parsed.error().message, "unknown rate_func: " + shown + tail);
    }
}

bool ends_at_zero(RateFunction r) {
    // These three curves go out and come back, so they are 0 rather than 1 at t = 1.
    return r == RateFunction::ThereAndBack || r == RateFunction::Wiggle || r == RateFunction::ThereAndBackWithPause;
}

TEST(RateValue, EndPointsAndSignOfZero) {
    for (int c = 0; c < kRateFunctionCount; ++c) {
        const RateFunction r = code(c);
        const float at_start = rate_value(r, 0.0f);
        // EXPECT_EQ treats -0 and +0 as equal, so signbit is what tells them apart. With the
        // formulas written as in this file, SineInOut's -(cos(0) − 1)/2 is -(0)/2 = -0, and
        // BackInOut's 0² times the negative (−c2)/2 is also -0.
        const bool negative_zero = r == RateFunction::SineInOut || r == RateFunction::BackInOut;
        EXPECT_EQ(at_start, 0.0f) << c;
        EXPECT_EQ(std::signbit(at_start), negative_zero) << c;
        const float at_end = rate_value(r, 1.0f);
        EXPECT_EQ(at_end, ends_at_zero(r) ? 0.0f : 1.0f) << c;
    }
}

TEST(RateValue, InputIsClampedToTheUnitInterval) {
    EXPECT_EQ(rate_value(RateFunction::Linear, 1.5f), 1.0f);
    EXPECT_EQ(rate_value(RateFunction::Linear, -0.5f), 0.0f);
    for (int c = 0; c < kRateFunctionCount; ++c) {
        // Comparing bit patterns rather than values shows that out-of-range input is clamped
        // before any arithmetic. t = 7 gives exactly the bits of t = 1, and t = -3 gives those of
        // t = 0, including the -0 of SineInOut and BackInOut.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(rate_value(code(c), 7.0f)),
                  std::bit_cast<std::uint32_t>(rate_value(code(c), 1.0f)))
            << c;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(rate_value(code(c), -3.0f)),
                  std::bit_cast<std::uint32_t>(rate_value(code(c), 0.0f)))
            << c;
    }
}

// The curves in double precision, written from their mathematical definitions.
double smooth_d(double x) { return x * x * (3 - 2 * x); }
// Four parabolas split at 1, 2 and 2.5 over d1, and each piece equals 1 at its split points. For
// example, at x = 1: 1 − 2.625/2.75 = 0.04545…, which squared and multiplied by 7.5625 is
// 0.015625, and adding 0.984375 gives 1.
double bounce_out_d(double x) {
    const double n1 = 7.5625, d1 = 2.75;
    if (x < 1 / d1) return n1 * x * x;
    if (x < 2 / d1) return n1 * std::pow(x - 1.5 / d1, 2) + 0.75;
    if (x < 2.5 / d1) return n1 * std::pow(x - 2.25 / d1, 2) + 0.9375;
    return n1 * std::pow(x - 2.625 / d1, 2) + 0.984375;
}
double there_and_back_d(double t) { return t <= 0.5 ? 2 * t : 2 * (1 - t); }
// Codes 10 to 21: in, out and in_out of the powers 2 to 5.
double power_family_d(int code, double t) {
    // Integer division picks the power before the conversion to double, and the remainder picks
    // the variant. Code 15 gives power 2 + 5/3 = 3 and remainder 2, the in_out cubic. The two
    // in_out halves meet at t = 0.5, where 2^(p−1)·0.5^p = 0.5.
    const double power = 2 + (code - 10) / 3;
    switch ((code - 10) % 3) {
        case 0: return std::pow(t, power);
        case 1: return 1 - std::pow(1 - t, power);
        default: return t < 0.5 ? std::pow(2, power - 1) * std::pow(t, power) : 1 - std::pow(2 - 2 * t, power) / 2;
    }
}

double reference(RateFunction r, double t) {
    const double pi = std::numbers::pi;
    // Constants for the back and elastic curves, in double. c2 replaces c1 in BackInOut, and c4
    // and c5 scale the sine arguments of the elastic in/out curves and of ElasticInOut.
    const double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1, c4 = 2 * pi / 3, c5 = 2 * pi / 4.5;
    switch (r) {
        using enum RateFunction;
        case Linear: return t;
        case Smooth: return smooth_d(t);
        case ThereAndBack: return there_and_back_d(t);
        case RushInto: return 2 * smooth_d(t / 2);
        case RushFrom: return 2 * smooth_d((t + 1) / 2) - 1;
        case SlowInto: return std::sqrt(1 - (1 - t) * (1 - t));
        case ThereAndBackWithPause:
            return t < 1.0 / 3 ? smooth_d(3 * t) : t < 2.0 / 3 ? 1 : smooth_d(3 - 3 * t);
        case Wiggle: return there_and_back_d(t) * std::sin(2 * pi * t);
        case Lingering: return t < 0.8 ? t / 0.8 : 1;
        case ExponentialDecay: return 1 - std::exp(-t / 0.1);
        case SineIn: return 1 - std::cos(t * pi / 2);
        case SineOut: return std::sin(t * pi / 2);
        case SineInOut: return (1 - std::cos(pi * t)) / 2;
        case ExpoIn: return std::pow(2, 10 * t - 10);
        case ExpoOut: return 1 - std::pow(2, -10 * t);
        case ExpoInOut: return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, 10 - 20 * t)) / 2;
        case CircIn: return 1 - std::sqrt(1 - t * t);
        case CircOut: return std::sqrt(1 - (t - 1) * (t - 1));
        case CircInOut:
            return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(2 - 2 * t, 2)) + 1) / 2;
        case BackIn: return c3 * std::pow(t, 3) - c1 * t * t;
        case BackOut: return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2);
        case BackInOut:
            return t < 0.5 ? std::pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2) / 2
                           : (std::pow(2 * t - 2, 2) * ((c2 + 1) * (2 * t - 2) + c2) + 2) / 2;
        case BounceIn: return 1 - bounce_out_d(1 - t);
        case BounceOut: return bounce_out_d(t);
        case BounceInOut: return t < 0.5 ? (1 - bounce_out_d(1 - 2 * t)) / 2 : (1 + bounce_out_d(2 * t - 1)) / 2;
        case ElasticIn: return -std::pow(2, 10 * t - 10) * std::sin((10 * t - 10.75) * c4);
        case ElasticOut: return std::pow(2, -10 * t) * std::sin((10 * t - 0.75) * c4) + 1;
        case ElasticInOut:
            return t < 0.5 ? -std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c5) / 2
                           : std::pow(2, 10 - 20 * t) * std::sin((20 * t - 11.125) * c5) / 2 + 1;
        // Codes not listed above go to power_family_d, which treats them as the power codes 10 to
        // 21.
        default: return power_family_d(static_cast<int>(r), t);
    }
}

TEST(RateValue, InteriorValuesFollowTheCurves) {
    // Points away from the branch boundaries, where float and double agree to a few ulps of 1.
    const float ts[] = {0.05f, 0.1f, 0.2f, 0.3f, 0.4f, 0.45f, 0.55f, 0.6f, 0.7f, 0.75f, 0.85f, 0.9f, 0.95f, 0.99f};
    for (int c = 0; c < kRateFunctionCount; ++c) {
        for (float t : ts) {
            // A float t converts to double exactly, so any difference comes only from the float
            // arithmetic inside rate_value.
            EXPECT_NEAR(rate_value(code(c), t), reference(code(c), t), 4e-6) << "code " << c << " t " << t;
        }
    }
}

// Values to the bit, computed here with the same float operations.
TEST(RateValue, SelectedValuesToTheBit) {
    // The expectations repeat rate_value's operations in the same float order. A change in the
    // order or form of an expression, such as t / -0.1f against -t / 0.1f, can change the last bit
    // and fail here.
    const auto smooth = [](float x) { return x * x * (3.0f - 2.0f * x); };
    const float pi = std::numbers::pi_v<float>;
    const float t = 0.3f;
    struct Case {
        RateFunction rate;
        float t;
        float expected;
    };
    // Several cases sit on a branch edge. Lingering at exactly 0.8 already returns 1. QuadInOut at
    // 0.5 takes the second branch, 1 − (2 − 1)²/2 = 0.5. Wiggle at 0.3 and 0.7 covers both halves.
    // The four BounceOut points fall one into each parabola (0.2, 0.5, 0.8 and 0.95 against the
    // splits 1, 2 and 2.5 over 2.75).
    const std::vector<Case> cases = {
        {RateFunction::Smooth, t, smooth(t)},
        {RateFunction::RushInto, t, 2.0f * smooth(t / 2.0f)},
        {RateFunction::RushFrom, t, 2.0f * smooth((t + 1.0f) / 2.0f) - 1.0f},
        {RateFunction::SlowInto, t, std::sqrt(1.0f - (1.0f - t) * (1.0f - t))},
        {RateFunction::Wiggle, t, 2.0f * t * std::sin(2.0f * pi * t)},
        {RateFunction::Wiggle, 0.7f, 2.0f * (1.0f - 0.7f) * std::sin(2.0f * pi * 0.7f)},
        {RateFunction::Lingering, t, t / 0.8f},
        {RateFunction::Lingering, 0.8f, 1.0f},
        {RateFunction::ExponentialDecay, t, 1.0f - std::exp(t / -0.1f)},
        {RateFunction::ExponentialDecay, std::nextafter(1.0f, 0.0f),
         1.0f - std::exp(std::nextafter(1.0f, 0.0f) / -0.1f)},
        {RateFunction::QuadInOut, 0.5f, 1.0f - (2.0f - 2.0f * 0.5f) * (2.0f - 2.0f * 0.5f) / 2.0f},
        {RateFunction::SineIn, t, 1.0f - std::cos(t * pi / 2.0f)},
        {RateFunction::SineOut, t, std::sin(t * pi / 2.0f)},
        {RateFunction::SineInOut, t, -(std::cos(pi * t) - 1.0f) / 2.0f},
        {RateFunction::ExpoIn, t, std::pow(2.0f, 10.0f * t - 10.0f)},
        {RateFunction::ExpoOut, t, 1.0f - std::pow(2.0f, -10.0f * t)},
        {RateFunction::ElasticIn, t, -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * 2.0943952f)},
        {RateFunction::ElasticOut, t, std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * 2.0943952f) + 1.0f},
        {RateFunction::BounceOut, 0.2f, 7.5625f * 0.2f * 0.2f},
        {RateFunction::BounceOut, 0.5f, 7.5625f * (0.5f - 0.54545456f) * (0.5f - 0.54545456f) + 0.75f},
        {RateFunction::BounceOut, 0.8f, 7.5625f * (0.8f - 0.8181818f) * (0.8f - 0.8181818f) + 0.9375f},
        {RateFunction::BounceOut, 0.95f, 7.5625f * (0.95f - 0.95454544f) * (0.95f - 0.95454544f) + 0.984375f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(rate_value(c.rate, c.t)), std::bit_cast<std::uint32_t>(c.expected))
            << "code " << static_cast<int>(c.rate) << " t " << c.t;
    }
}

TEST(RateValue, PauseBreakpointsFollowTheirBitPatterns) {
    // a is the first breakpoint and k the factor in the ramps. The rise is smooth(min(k·t, 1)),
    // the top between the breakpoints is 1, and the fall is smooth(clamp(k − k·t, 0, 1)). Both are
    // built from bit patterns so the expectations use exact floats.
    const float a = std::bit_cast<float>(0x3EAAAAAAu);
    const float k = std::bit_cast<float>(0x40400001u);
    const auto smooth = [](float x) { return x * x * (3.0f - 2.0f * x); };
    const auto pause = [](float t) { return rate_value(RateFunction::ThereAndBackWithPause, t); };
    const float below = std::nextafter(a, 0.0f);
    // Just below the first breakpoint k·t rounds to 1 already.
    EXPECT_EQ(pause(below), smooth(std::min(k * below, 1.0f)));
    EXPECT_EQ(pause(below), 1.0f);
    EXPECT_EQ(pause(0.3f), smooth(k * 0.3f));
    EXPECT_EQ(pause(a), 1.0f);
    // Just below the second breakpoint the top still holds. From 0.6666667f on, the falling branch
    // is taken, yet the value there is still 1, so the first visible drop comes later, as 0.7
    // shows.
    EXPECT_EQ(pause(std::nextafter(0.6666667f, 0.0f)), 1.0f);
    EXPECT_EQ(pause(0.6666667f), smooth(std::clamp(k - k * 0.6666667f, 0.0f, 1.0f)));
    EXPECT_EQ(pause(0.6666667f), 1.0f);  // k − k·t still rounds to 1 there
    EXPECT_LT(pause(0.7f), 1.0f);
    EXPECT_EQ(pause(0.8f), smooth(k - k * 0.8f));
}

}  // namespace
}  // namespace korvel
