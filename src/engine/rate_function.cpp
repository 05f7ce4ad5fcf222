/*
 * Maps rate-function names to codes and evaluates the easing curves in float. parse_rate_func
 * searches kNames, whose index is the enum code, and accepts a bare family name for its _in_out
 * member. rate_value clamps t, pins the four curves whose formulas miss their end values, and
 * hands the rest to eased, a switch over every code that calls the small piecewise helpers.
 */
#include "engine/rate_function.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/messages.hpp"

namespace korvel {

namespace {

// Indexed by code.
constexpr std::array<std::string_view, kRateFunctionCount> kNames = {
    "linear", "smooth", "there_and_back", "rush_into", "rush_from",
    "slow_into", "there_and_back_with_pause", "wiggle", "lingering", "exponential_decay",
    "quad_in", "quad_out", "quad_in_out",
    "cubic_in", "cubic_out", "cubic_in_out",
    "quart_in", "quart_out", "quart_in_out",
    "quint_in", "quint_out", "quint_in_out",
    "sine_in", "sine_out", "sine_in_out",
    "expo_in", "expo_out", "expo_in_out",
    "circ_in", "circ_out", "circ_in_out",
    "back_in", "back_out", "back_in_out",
    "bounce_in", "bounce_out", "bounce_in_out",
    "elastic_in", "elastic_out", "elastic_in_out",
};

// A name such as quad_in_out also answers to its stem, quad.
constexpr std::string_view kInOutSuffix = "_in_out";

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kC1 = 1.70158f;
constexpr float kC2 = 2.5949094f;  // c1 * 1.525
constexpr float kC3 = 2.70158f;    // c1 + 1
constexpr float kC4 = 2.0943952f;  // 2 pi / 3
constexpr float kC5 = 1.3962634f;  // 2 pi / 4.5
constexpr float kN1 = 7.5625f;
// Breakpoints and offsets of the bounce parabolas: k / 2.75 rounded to f32.
constexpr float kBounce1 = 0.36363637f;    // 1 / 2.75
constexpr float kBounce2 = 0.72727275f;    // 2 / 2.75
constexpr float kBounce25 = 0.90909094f;   // 2.5 / 2.75
constexpr float kBounce15 = 0.54545456f;   // 1.5 / 2.75
constexpr float kBounce225 = 0.8181818f;   // 2.25 / 2.75
constexpr float kBounce2625 = 0.95454544f; // 2.625 / 2.75
// The pause's breakpoints, fixed by their bit patterns.
const float kPauseStart = std::bit_cast<float>(0x3EAAAAAAu);  // 0.3333333
const float kPauseSlope = std::bit_cast<float>(0x40400001u);  // 3.0000002
constexpr float kPauseEnd = 0.6666667f;

// Whole powers of a bracketed term go by repeated squaring (u^4 = u²·u², u^5 = u·u^4);
// plain products such as t·t·t and c·t·t are written out left to right where they occur.
float square(float u) { return u * u; }
float cube(float u) { return u * square(u); }
float fourth(float u) { return square(u) * square(u); }
float fifth(float u) { return u * fourth(u); }

// 2^e through powf, as the power formulas read.
float two_to(float e) { return std::pow(2.0f, e); }

// Smoothstep: 0 at 0, 0.5 at 0.5 and 1 at 1, flat at both ends.
float smooth(float x) { return x * x * (3.0f - 2.0f * x); }

// Rises to 1 at t = 0.5 and falls back to 0 at t = 1; Wiggle multiplies it by a sine.
float there_and_back(float t) { return t <= 0.5f ? 2.0f * t : 2.0f * (1.0f - t); }

float there_and_back_with_pause(float t) {
    // Rises over the first third: at t = 0.25 the argument is about 0.75 and smooth gives 0.84375.
    // min holds the argument at 1, so the curve meets the hold below.
    if (t < kPauseStart) return smooth(std::min(kPauseSlope * t, 1.0f));
    if (t < kPauseEnd) return 1.0f;
    // Falls over the last third; the clamp keeps the argument in [0, 1], and t = 1 gives smooth(0)
    // = 0.
    return smooth(std::clamp(kPauseSlope - kPauseSlope * t, 0.0f, 1.0f));
}

// Four parabolas of curvature kN1, each rising to a higher floor. At x = 1 the last one gives
// about 0.015625 + 0.984375 = 1.
float bounce_out(float x) {
    if (x < kBounce1) return kN1 * x * x;
    if (x < kBounce2) {
        const float u = x - kBounce15;
        return kN1 * u * u + 0.75f;
    }
    if (x < kBounce25) {
        const float u = x - kBounce225;
        return kN1 * u * u + 0.9375f;
    }
    const float u = x - kBounce2625;
    return kN1 * u * u + 0.984375f;
}

// The power families' in_out member: the scaled in-curve below 0.5, the mirrored out-curve from there.
float in_out_power(float t, float scaled_in, float (*power)(float)) {
    // For cubic, t = 0.25 returns the scaled 4t³ = 0.0625, and t = 0.75 returns 1 − 0.5³/2 =
    // 0.9375, the mirror about 0.5.
    return t < 0.5f ? scaled_in : 1.0f - power(2.0f - 2.0f * t) / 2.0f;
}

float back_in_out(float t) {
    if (t < 0.5f) return square(2.0f * t) * ((kC2 + 1.0f) * 2.0f * t - kC2) / 2.0f;
    return (square(2.0f * t - 2.0f) * ((kC2 + 1.0f) * (t * 2.0f - 2.0f) + kC2) + 2.0f) / 2.0f;
}

float elastic_in_out(float t) {
    if (t < 0.5f) return -(two_to(20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * kC5)) / 2.0f;
    return two_to(10.0f - 20.0f * t) * std::sin((20.0f * t - 11.125f) * kC5) / 2.0f + 1.0f;
}

float expo_in_out(float t) {
    if (t < 0.5f) return two_to(20.0f * t - 10.0f) / 2.0f;
    return (2.0f - two_to(10.0f - 20.0f * t)) / 2.0f;
}

float circ_in_out(float t) {
    if (t < 0.5f) return (1.0f - std::sqrt(1.0f - square(2.0f * t))) / 2.0f;
    return (std::sqrt(1.0f - square(2.0f - 2.0f * t)) + 1.0f) / 2.0f;
}

float bounce_in_out(float t) {
    // Each half squeezes bounce_out into half the time and half the height; t = 0.5 gives (1 +
    // bounce_out(0)) / 2 = 0.5.
    if (t < 0.5f) return (1.0f - bounce_out(1.0f - 2.0f * t)) / 2.0f;
    return (1.0f + bounce_out(2.0f * t - 1.0f)) / 2.0f;
}

// Functions that are pinned to exactly 0 at t == 0 and exactly 1 at t == 1.
bool pinned_at_ends(RateFunction rate) {
    // These formulas miss their ends in float. For example, expo_in_out(0) is 2^-10 / 2, about
    // 0.00049 rather than 0, so rate_value returns exact 0 and 1 for them.
    return rate == RateFunction::ExpoInOut || rate == RateFunction::ElasticIn || rate == RateFunction::ElasticOut ||
           rate == RateFunction::ElasticInOut;
}

float eased(RateFunction rate, float t) {
    using enum RateFunction;
    switch (rate) {
        case Linear: return t;
        case Smooth: return smooth(t);
        case ThereAndBack: return there_and_back(t);
        case RushInto: return 2.0f * smooth(t / 2.0f);
        case RushFrom: return 2.0f * smooth((t + 1.0f) / 2.0f) - 1.0f;
        case SlowInto: return std::sqrt(1.0f - square(1.0f - t));
        case ThereAndBackWithPause: return there_and_back_with_pause(t);
        case Wiggle: return there_and_back(t) * std::sin(2.0f * kPi * t);
        // Reaches 1 at t = 0.8 and holds there.
        case Lingering: return t < 0.8f ? t / 0.8f : 1.0f;
        // Without the guard, t = 1 would give 1 − e^-10, just under 1.
        case ExponentialDecay: return t == 1.0f ? 1.0f : 1.0f - std::exp(t / -0.1f);
        case QuadIn: return t * t;
        case QuadOut: return 1.0f - square(1.0f - t);
        case QuadInOut: return in_out_power(t, 2.0f * t * t, square);
        case CubicIn: return t * t * t;
        case CubicOut: return 1.0f - cube(1.0f - t);
        case CubicInOut: return in_out_power(t, 4.0f * t * t * t, cube);
        case QuartIn: return t * t * t * t;
        case QuartOut: return 1.0f - fourth(1.0f - t);
        case QuartInOut: return in_out_power(t, 8.0f * t * t * t * t, fourth);
        case QuintIn: return t * t * t * t * t;
        case QuintOut: return 1.0f - fifth(1.0f - t);
        case QuintInOut: return in_out_power(t, 16.0f * t * t * t * t * t, fifth);
        case SineIn: return 1.0f - std::cos(t * kPi / 2.0f);
        case SineOut: return std::sin(t * kPi / 2.0f);
        case SineInOut: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        // The guards keep the exact ends; without them, 2^(10t − 10) at t = 0 would be 2^-10.
        case ExpoIn: return t == 0.0f ? 0.0f : two_to(10.0f * t - 10.0f);
        case ExpoOut: return t == 1.0f ? 1.0f : 1.0f - two_to(-10.0f * t);
        case ExpoInOut: return expo_in_out(t);
        case CircIn: return 1.0f - std::sqrt(1.0f - square(t));
        case CircOut: return std::sqrt(1.0f - square(t - 1.0f));
        case CircInOut: return circ_in_out(t);
        case BackIn: return kC3 * t * t * t - kC1 * t * t;
        case BackOut: return 1.0f + kC3 * cube(t - 1.0f) + kC1 * square(t - 1.0f);
        case BackInOut: return back_in_out(t);
        case BounceIn: return 1.0f - bounce_out(1.0f - t);
        case BounceOut: return bounce_out(t);
        case BounceInOut: return bounce_in_out(t);
        case ElasticIn: return -two_to(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kC4);
        case ElasticOut: return two_to(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kC4) + 1.0f;
        case ElasticInOut: return elastic_in_out(t);
    }
    // Reached only by a value outside the enumerators, which is then treated as linear.
    return t;
}

}  // namespace

Result<RateFunction> parse_rate_func(std::string_view name) {
    for (int code = 0; code < kRateFunctionCount; ++code) {
        const std::string_view known = kNames[code];
        // The name matches known's stem once the _in_out suffix is cut, so quad matches
        // quad_in_out at code 12. quad_in finds its own entry at code 10 by exact match.
        const bool family_alias = known.ends_with(kInOutSuffix) &&
                                  known.substr(0, known.size() - kInOutSuffix.size()) == name;
        if (known == name || family_alias) return static_cast<RateFunction>(code);
    }
    // The name is quoted so that control characters in it are escaped.
    return value_error("unknown rate_func: " + quoted(name) +
                       " (expected linear, smooth, there_and_back, or an easing name like quad, sine_out, bounce, "
                       "elastic)");
}

float rate_value(RateFunction rate, float t) {
    // Clamped first, so t = 1.5 evaluates as 1 and the pinning below sees the clamped value.
    t = std::clamp(t, 0.0f, 1.0f);
    if (pinned_at_ends(rate)) {
        if (t == 0.0f) return 0.0f;
        if (t == 1.0f) return 1.0f;
    }
    return eased(rate, t);
}

}  // namespace korvel
