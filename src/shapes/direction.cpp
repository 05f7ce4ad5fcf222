/*
 * Turns a user's direction name into a unit step (dx, dy) with y pointing up. It trims the name,
 * upper-cases it, then searches a fixed alias table linearly.
 */
#include "shapes/direction.hpp"

#include <array>
#include <string>

#include "engine/messages.hpp"

namespace korvel::shapes {

namespace {

struct Named {
    std::string_view name;
    Direction direction;
};

// Several aliases share one vector, such as TOP with UP, and RU with UR. Diagonals use components
// of ±1 and are not normalised.
constexpr std::array<Named, 26> kNames{{
    {"RIGHT", {1, 0}},       {"R", {1, 0}},           {"LEFT", {-1, 0}},        {"L", {-1, 0}},
    {"UP", {0, 1}},          {"U", {0, 1}},           {"TOP", {0, 1}},          {"DOWN", {0, -1}},
    {"D", {0, -1}},          {"BOTTOM", {0, -1}},     {"UR", {1, 1}},           {"RU", {1, 1}},
    {"UP_RIGHT", {1, 1}},    {"RIGHT_UP", {1, 1}},    {"UL", {-1, 1}},          {"LU", {-1, 1}},
    {"UP_LEFT", {-1, 1}},    {"LEFT_UP", {-1, 1}},    {"DR", {1, -1}},          {"RD", {1, -1}},
    {"DOWN_RIGHT", {1, -1}}, {"RIGHT_DOWN", {1, -1}}, {"DL", {-1, -1}},         {"LD", {-1, -1}},
    {"DOWN_LEFT", {-1, -1}}, {"LEFT_DOWN", {-1, -1}},
}};

// Compares against the six ASCII whitespace characters directly, so no locale is involved.
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

Result<Direction> parse_direction(std::string_view name) {
    while (!name.empty() && is_space(name.front())) name.remove_prefix(1);
    while (!name.empty() && is_space(name.back())) name.remove_suffix(1);
    // A copy is needed because a string_view cannot be modified; for example, " down " becomes
    // "DOWN", which gives {0, -1}.
    std::string upper(name);
    for (char& c : upper) {
        // Only a to z are changed; any other byte passes through unchanged.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    for (const Named& n : kNames) {
        if (n.name == upper) return n.direction;
    }
    return value_error("unknown direction " + quoted(upper) + "; expected LEFT, RIGHT, UP, DOWN, UR, UL, DR, or DL");
}

}  // namespace korvel::shapes
