#pragma once
// The forty easing functions that shape an animation's progress, and their names.
#include <cstdint>
#include <string_view>

#include "engine/error.hpp"

namespace korvel {

enum class RateFunction : std::uint8_t {
    Linear = 0,
    Smooth = 1,
    ThereAndBack = 2,
    RushInto = 3,
    RushFrom = 4,
    SlowInto = 5,
    ThereAndBackWithPause = 6,
    Wiggle = 7,
    Lingering = 8,
    ExponentialDecay = 9,
    QuadIn = 10,
    QuadOut = 11,
    QuadInOut = 12,
    CubicIn = 13,
    CubicOut = 14,
    CubicInOut = 15,
    QuartIn = 16,
    QuartOut = 17,
    QuartInOut = 18,
    QuintIn = 19,
    QuintOut = 20,
    QuintInOut = 21,
    SineIn = 22,
    SineOut = 23,
    SineInOut = 24,
    ExpoIn = 25,
    ExpoOut = 26,
    ExpoInOut = 27,
    CircIn = 28,
    CircOut = 29,
    CircInOut = 30,
    BackIn = 31,
    BackOut = 32,
    BackInOut = 33,
    BounceIn = 34,
    BounceOut = 35,
    BounceInOut = 36,
    ElasticIn = 37,
    ElasticOut = 38,
    ElasticInOut = 39,
};

inline constexpr int kRateFunctionCount = 40;

// Exact, case-sensitive names; a bare family name ("quad", "bounce", ...) is its _in_out member.
Result<RateFunction> parse_rate_func(std::string_view name);

// The eased value of t, clamped to [0, 1] first. Evaluated in 32-bit floats in a fixed order
// of operations, so results are reproducible to the bit.
float rate_value(RateFunction rate, float t);

}  // namespace korvel
