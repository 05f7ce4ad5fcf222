/*
 * Builds each sRGB lookup table once, on its first call, through a function-local static. The
 * encoding table samples the sRGB curve at kEncodingSteps + 1 evenly spaced linear values, and the
 * 256-entry decoding table applies its inverse to every byte.
 */
#include "render/cpu/srgb_encoding.hpp"

#include <cmath>

namespace korvel::cpu {
namespace {

double srgb(double linear) {
    // The standard sRGB curve: linear near black, a 1/2.4 power above.
    return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

SrgbTable make_table() {
    SrgbTable table{};
    for (std::uint32_t i = 0; i <= kEncodingSteps; ++i) {
        table[i] = static_cast<std::uint8_t>(std::lround(255.0 * srgb(static_cast<double>(i) / kEncodingSteps)));
    }
    return table;
}

}  // namespace

const SrgbDecoding& srgb_decoding() {
    static const SrgbDecoding table = [] {
        SrgbDecoding values{};
        for (int i = 0; i < 256; ++i) {
            const double v = i / 255.0;
            values[i] = static_cast<float>(v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
        }
        return values;
    }();
    return table;
}

const SrgbTable& srgb_table() {
    static const SrgbTable table = make_table();
    return table;
}

}  // namespace korvel::cpu
