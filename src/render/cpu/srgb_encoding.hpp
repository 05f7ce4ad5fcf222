#pragma once
// Linear light to 8-bit sRGB through a table, as an sRGB render target stores colour.
#include <array>
#include <cstdint>

namespace korvel::cpu {

// Linear values in [0, 1] are looked up at this many steps; a step is finer than a sixteenth
// of an sRGB byte even in the steep part near black.
inline constexpr std::uint32_t kEncodingSteps = 65535;

using SrgbTable = std::array<std::uint8_t, kEncodingSteps + 1>;

// round(255 * srgb(i / kEncodingSteps)) for every step i.
const SrgbTable& srgb_table();

// The sRGB byte of a linear value; values outside [0, 1] (and NaN) saturate.
inline std::uint8_t encode_srgb(const SrgbTable& table, float linear) {
    const float clamped = linear > 0.0f ? (linear < 1.0f ? linear : 1.0f) : 0.0f;
    return table[static_cast<std::uint32_t>(clamped * static_cast<float>(kEncodingSteps) + 0.5f)];
}

// Alpha is stored linearly: round(255 * alpha), saturated.
inline std::uint8_t encode_alpha(float alpha) {
    const float clamped = alpha > 0.0f ? (alpha < 1.0f ? alpha : 1.0f) : 0.0f;
    return static_cast<std::uint8_t>(clamped * 255.0f + 0.5f);
}

// The linear value each sRGB byte stands for.
using SrgbDecoding = std::array<float, 256>;
const SrgbDecoding& srgb_decoding();

}  // namespace korvel::cpu
