/*
 * Decodes UTF-8 one character at a time in decode_at, on which lossy conversion, validation,
 * trimming and counting all build. An invalid sequence is consumed as its maximal valid prefix, so
 * it yields one replacement character and counts as one character.
 */
#include "typeset/unicode_text.hpp"

namespace korvel::typeset {
namespace {

struct Decoded {
    char32_t code_point;
    std::size_t length;  // bytes consumed; for an invalid sequence its maximal valid prefix, at least 1
    bool valid;
};

// Decodes the character at `at` by the well-formed byte ranges of UTF-8, so that overlong
// forms, surrogates and values above U+10FFFF are invalid.
Decoded decode_at(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {lead, 1, true};
    std::size_t continuation = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 could only encode ASCII in overlong form, and F5 and above lie beyond U+10FFFF; a
    // lone continuation byte also falls to the else branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuation = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuation = 2;
        // E0 starting at A0 excludes overlong three-byte forms, and ED ending at 9F excludes the
        // surrogates.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuation = 3;
        // F0 starting at 90 excludes overlong four-byte forms, and F4 ending at 8F caps the value
        // at U+10FFFF.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {0xFFFD, 1, false};
    }
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for 1, 2 or 3 continuations, so
    // 0xC3 contributes 0x03.
    char32_t code_point = lead & (0x3F >> continuation);
    std::size_t length = 1;
    for (std::size_t k = 0; k < continuation; ++k) {
        // A sequence cut off by the end consumes the bytes already read.
        if (at + length >= text.size()) return {0xFFFD, length, false};
        const auto byte = static_cast<unsigned char>(text[at + length]);
        // For E2 82 41 this stops at 41 with length 2, so 41 is decoded next as "A".
        if (byte < low || byte > high) return {0xFFFD, length, false};
        code_point = (code_point << 6) | (byte & 0x3F);
        ++length;
        // Only the first continuation byte has a narrowed range.
        low = 0x80;
        high = 0xBF;
    }
    return {code_point, length, true};
}

bool is_unicode_whitespace(char32_t c) {
    // The Unicode White_Space set.
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Picks the shortest form by magnitude; here it only ever encodes U+FFFD.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string utf8_lossy(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const Decoded d = decode_at(bytes, at);
        if (d.valid) {
            // Valid bytes are copied unchanged.
            out.append(bytes.substr(at, d.length));
        } else {
            append_utf8(out, 0xFFFD);
        }
        at += d.length;
    }
    return out;
}

bool is_valid_utf8(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const Decoded d = decode_at(bytes, at);
        if (!d.valid) return false;
        at += d.length;
    }
    return true;
}

std::string_view trim_unicode_whitespace(std::string_view text) {
    std::size_t first = text.size();
    std::size_t end = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Decoded d = decode_at(text, at);
        if (!d.valid || !is_unicode_whitespace(d.code_point)) {
            if (first == text.size()) first = at;
            end = at + d.length;
        }
        at += d.length;
    }
    // "  x " gives "x"; text with no kept character gives an empty view not pointing into `text`.
    return first < end ? text.substr(first, end - first) : std::string_view();
}

std::size_t count_non_whitespace(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Decoded d = decode_at(text, at);
        // Each maximal invalid prefix counts once, like a character.
        if (!d.valid || !is_unicode_whitespace(d.code_point)) ++count;
        at += d.length;
    }
    return count;
}

}  // namespace korvel::typeset
