#pragma once
// Message templates shared by every check. Each template has exactly one function;
// callers pass the field name or label that fills the placeholder.
#include <cstddef>
#include <string>
#include <string_view>

namespace korvel {

std::string must_be_finite(std::string_view field);           // "{} must be finite"
std::string must_be_positive(std::string_view field);         // "{} must be a finite value > 0"
std::string must_be_unit_interval(std::string_view field);    // "{} must be a finite value in [0, 1]"
std::string contains_duplicate_ids(std::string_view label);   // "{} contains duplicate shape ids"
std::string must_be_non_negative(std::string_view field);     // "{} must be >= 0"
std::string must_be_finite_non_negative(std::string_view field);  // "{} must be finite and >= 0"
std::string must_be_in_unit_range(std::string_view field);    // "{} must be in [0, 1]"
std::string no_measurable_pieces(std::string_view context);   // "{}: no measurable primitive pieces"
std::string group_not_measurable(std::string_view context);   // "{}: group has no measurable primitive pieces"

// A KORVEL_* variable with a value it does not accept: "{name} must be {accepted}, not {quoted value}".
std::string invalid_setting(std::string_view name, std::string_view accepted, std::string_view value);

// "Class.field[3].sub" style names for indexed fields.
std::string indexed_field(std::string_view prefix, std::size_t index, std::string_view suffix);

// The text in double quotes with the usual escapes (\" \\ \n \r \t \0, other control characters as \u{..}).
std::string quoted(std::string_view text);

}  // namespace korvel
