/*
 * Builds the error-message strings that checks report, each by joining the caller's field or label
 * with a fixed phrase. quoted escapes a given value so that messages such as invalid_setting show
 * it unambiguously.
 */
#include "engine/messages.hpp"

#include <cstdio>

namespace korvel {

std::string must_be_finite(std::string_view field) { return std::string(field) + " must be finite"; }

std::string must_be_positive(std::string_view field) { return std::string(field) + " must be a finite value > 0"; }

std::string must_be_unit_interval(std::string_view field) {
    return std::string(field) + " must be a finite value in [0, 1]";
}

std::string contains_duplicate_ids(std::string_view label) { return std::string(label) + " contains duplicate shape ids"; }

std::string must_be_non_negative(std::string_view field) { return std::string(field) + " must be >= 0"; }

std::string must_be_finite_non_negative(std::string_view field) {
    return std::string(field) + " must be finite and >= 0";
}

std::string must_be_in_unit_range(std::string_view field) { return std::string(field) + " must be in [0, 1]"; }

std::string no_measurable_pieces(std::string_view context) {
    return std::string(context) + ": no measurable primitive pieces";
}

std::string group_not_measurable(std::string_view context) {
    return std::string(context) + ": group has no measurable primitive pieces";
}

std::string invalid_setting(std::string_view name, std::string_view accepted, std::string_view value) {
    // For name N, accepted "0 or 1" and value yes, the text is: N must be 0 or 1, not "yes".
    return std::string(name) + " must be " + std::string(accepted) + ", not " + quoted(value);
}

std::string indexed_field(std::string_view prefix, std::size_t index, std::string_view suffix) {
    // For example, prefix Scene.shapes, index 3 and suffix .color give Scene.shapes[3].color; an
    // empty suffix leaves the name ending at the bracket.
    std::string name(prefix);
    name += '[';
    name += std::to_string(index);
    name += ']';
    name += suffix;
    return name;
}

std::string quoted(std::string_view text) {
    std::string out = "\"";
    // Bytes are read as unsigned char, so values from 0x80 up, such as UTF-8 sequences, are copied
    // unchanged rather than escaped.
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\0': out += "\\0"; break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    char buf[12];
                    std::snprintf(buf, sizeof buf, "\\u{%x}", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
    return out;
}

}  // namespace korvel
