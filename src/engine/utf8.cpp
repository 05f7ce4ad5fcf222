/*
 * Decodes UTF-8 one sequence at a time. decode_at reports the code point, the number of bytes
 * consumed and whether the sequence is valid. Every public function walks the text forward through
 * decode_at, and trim_unicode_whitespace also walks back from the end. An invalid sequence
 * consumes only its maximal invalid subpart, so the walk resumes at the first byte that could
 * start a new sequence. Each function then copies, replaces, counts, tests or collects per step.
 */
#include "engine/utf8.hpp"

namespace korvel {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct Decoded {
    char32_t code_point;
    std::size_t length;  // bytes consumed: the sequence, or its maximal invalid subpart
    bool valid;
};

Decoded decode_at(std::string_view bytes, std::size_t pos) {
    // Requires pos < bytes.size(); every caller's loop condition ensures it.
    const auto lead = static_cast<unsigned char>(bytes[pos]);
    if (lead < 0x80) return {lead, 1, true};
    std::size_t continuation_count = 0;
    // The allowed range for the first continuation byte; some lead bytes narrow it below.
    unsigned char first_low = 0x80, first_high = 0xBF;
    char32_t code_point = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuation_count = 1;
        code_point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuation_count = 2;
        code_point = lead & 0x0F;
        // E0 needs A0..BF to exclude overlong three-byte forms, and ED needs 80..9F to exclude the
        // surrogates D800..DFFF.
        if (lead == 0xE0) first_low = 0xA0;
        if (lead == 0xED) first_high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuation_count = 3;
        code_point = lead & 0x07;
        // F0 needs 90..BF to exclude overlong four-byte forms, and F4 needs 80..8F to stay at or
        // below U+10FFFF.
        if (lead == 0xF0) first_low = 0x90;
        if (lead == 0xF4) first_high = 0x8F;
    } else {
        // Stray continuation bytes, C0, C1 and F5..FF are each a one-byte invalid subpart.
        return {kReplacement, 1, false};
    }
    for (std::size_t i = 1; i <= continuation_count; ++i) {
        const unsigned char low = i == 1 ? first_low : 0x80;
        const unsigned char high = i == 1 ? first_high : 0xBF;
        // A missing or out-of-range byte at offset i ends the subpart just before it, so i bytes
        // are consumed: E2 82 41 consumes E2 82 and resumes at 41, and a lone E2 at the end
        // consumes 1.
        if (pos + i >= bytes.size()) return {kReplacement, i, false};
        const auto byte = static_cast<unsigned char>(bytes[pos + i]);
        if (byte < low || byte > high) return {kReplacement, i, false};
        // Each continuation byte appends six payload bits after the lead byte's bits.
        code_point = (code_point << 6) | (byte & 0x3F);
    }
    return {code_point, continuation_count + 1, true};
}

bool is_continuation_byte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

bool is_unicode_whitespace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

std::string utf8_lossy(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t pos = 0; pos < bytes.size();) {
        const Decoded step = decode_at(bytes, pos);
        if (step.valid) {
            text.append(bytes.substr(pos, step.length));
        } else {
            // The UTF-8 encoding of U+FFFD, written once per invalid subpart however many bytes
            // that subpart spans.
            text.append("\xEF\xBF\xBD");
        }
        pos += step.length;
    }
    return text;
}

bool is_valid_utf8(std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size();) {
        const Decoded step = decode_at(bytes, pos);
        if (!step.valid) return false;
        pos += step.length;
    }
    return true;
}

std::string_view trim_unicode_whitespace(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        const Decoded step = decode_at(text, begin);
        if (!step.valid || !is_unicode_whitespace(step.code_point)) break;
        begin += step.length;
    }
    std::size_t end = text.size();
    while (end > begin) {
        std::size_t start = end - 1;
        while (start > begin && is_continuation_byte(text[start])) --start;
        const Decoded step = decode_at(text, start);
        // Stops unless the sequence ends exactly at `end`: a stray run such as 20 80 80 decodes
        // from 20 as one byte, so the run is kept.
        if (!step.valid || start + step.length != end || !is_unicode_whitespace(step.code_point)) break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

std::size_t count_non_whitespace(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const Decoded step = decode_at(text, pos);
        // An invalid subpart counts as one character.
        if (!step.valid || !is_unicode_whitespace(step.code_point)) ++count;
        pos += step.length;
    }
    return count;
}

std::u32string unicode_scalars(std::string_view text) {
    std::u32string scalars;
    // One slot per byte is the most scalars the text can yield.
    scalars.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const Decoded step = decode_at(text, pos);
        // Invalid steps already carry kReplacement as their code point, so no separate branch is
        // needed.
        scalars.push_back(step.code_point);
        pos += step.length;
    }
    return scalars;
}

}  // namespace korvel
