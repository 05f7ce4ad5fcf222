/*
 * Decodes UTF-8 into scalar values one sequence at a time. The lead byte sets the length,
 * continuation bytes are checked and folded in six bits each, and the result is kept only if it is
 * in range for that length. On any failure the decoder emits U+FFFD and resumes at the next byte,
 * so a broken sequence yields one replacement per byte.
 */
#include "text/unicode_scalars.hpp"

namespace korvel::text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The number of bytes of the sequence that `lead` starts, 0 for a byte that starts none.
std::size_t sequence_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    // C0 and C1 could only start overlong two-byte forms, and F5 to FF only values above U+10FFFF,
    // so they start no sequence.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Overlong forms, surrogates and values above U+10FFFF are not scalar values.
bool is_scalar(char32_t value, std::size_t length) {
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    return value >= kSmallest[length] && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
}

}  // namespace

std::u32string unicode_scalars(std::string_view utf8) {
    std::u32string scalars;
    scalars.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const std::size_t length = sequence_length(lead);
        // A lead byte of length n keeps its low 7 - n bits. For example, a length 3 lead masks
        // with 0x7F >> 3 = 0x0F.
        char32_t value = length > 1 ? lead & (0x7F >> length) : lead;
        // A sequence cut short by the end of the input counts as malformed.
        bool well_formed = length != 0 && at + length <= utf8.size();
        for (std::size_t k = 1; well_formed && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[at + k]);
            well_formed = (next & 0xC0) == 0x80;
            value = (value << 6) | (next & 0x3F);
        }
        if (well_formed && is_scalar(value, length)) {
            scalars.push_back(value);
            at += length;
        } else {
            scalars.push_back(kReplacement);
            ++at;
        }
    }
    return scalars;
}

}  // namespace korvel::text
