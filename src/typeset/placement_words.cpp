/*
 * Maps the placement words of the typesetting options to Anchor and Align values. An unknown word
 * fails through value_error with a message that lists every accepted word and echoes the word
 * given. Matching is exact and case-sensitive.
 */
#include "typeset/placement_words.hpp"

#include <string>

namespace korvel {

Result<Anchor> parse_origin(std::string_view word) {
    // 'origin' is accepted as a second name for the centre.
    if (word == "center" || word == "origin") return Anchor::Center;
    if (word == "top_left") return Anchor::TopLeft;
    if (word == "top_right") return Anchor::TopRight;
    if (word == "bottom_left") return Anchor::BottomLeft;
    if (word == "bottom_right") return Anchor::BottomRight;
    return value_error(
        "origin must be one of 'center', 'origin', 'top_left', 'top_right', 'bottom_left', or 'bottom_right' (got '" +
        std::string(word) + "')");
}

Result<Align> parse_align(std::string_view word) {
    if (word == "left") return Align::Left;
    if (word == "center") return Align::Center;
    if (word == "right") return Align::Right;
    // Unlike the origin message, this one is prefixed with "Tex:".
    return value_error("Tex: align must be one of 'left', 'center', 'right' (got '" + std::string(word) + "')");
}

}  // namespace korvel
