/*
 * Converts sRGB-encoded colour input, given as components or as hex text, to linear Color
 * components, leaving alpha as given.
 */
#include "engine/srgb.hpp"

#include <cmath>
#include <string>

#include "engine/checks.hpp"

namespace korvel {

namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

float srgb_to_linear(float encoded) {
    const double c = encoded;
    // The piecewise sRGB curve: a linear segment up to 0.04045, then the 2.4 power curve, computed
    // in double before narrowing to float.
    return static_cast<float>(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
}

Result<Color> color_from_srgb(Color encoded) {
    if (auto s = check_color(encoded, "Color.from_srgb"); !s) return std::unexpected(s.error());
    return Color{srgb_to_linear(encoded.r), srgb_to_linear(encoded.g), srgb_to_linear(encoded.b), encoded.a};
}

Result<Color> color_from_hex(std::string_view text) {
    const auto malformed = [text] {
        return value_error("Color.from_hex expects \"#rgb\", \"#rgba\", \"#rrggbb\" or \"#rrggbbaa\", got \"" +
                           std::string(text) + "\"");
    };
    // Text without a leading '#' leaves digits empty, so its length of zero fails the check below.
    const std::string_view digits = text.starts_with('#') ? text.substr(1) : std::string_view{};
    const std::size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return malformed();
    // Short forms repeat each digit: "#fa0" is "#ffaa00".
    const std::size_t width = n <= 4 ? 1 : 2;
    // Alpha defaults to 1 for the three- and six-digit forms, which fill only the first three
    // channels.
    float channel[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < n / width; ++i) {
        const int high = hex_digit(digits[i * width]);
        // At one-digit width both reads hit the same digit, so 'a' gives 10·16 + 10 = 170, read as
        // 170/255.
        const int low = hex_digit(digits[i * width + width - 1]);
        if (high < 0 || low < 0) return malformed();
        channel[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{srgb_to_linear(channel[0]), srgb_to_linear(channel[1]), srgb_to_linear(channel[2]), channel[3]};
}

}  // namespace korvel
