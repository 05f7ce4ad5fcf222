#include "shapes/declaration.hpp"

#include <charconv>
#include <cmath>

namespace korvel::shapes {

namespace {

// Python's repr of a float: the shortest text that reads back the same, always with a point
// or an exponent.
std::string float_repr(double v) {
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    if (std::isnan(v)) return "nan";
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    std::string text(buffer, end);
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

}  // namespace

std::string default_text(const Default& d, bool integral, bool boolean) {
    switch (d.kind) {
        case DefaultKind::Required: return {};
        case DefaultKind::None: return "None";
        case DefaultKind::Elided: return "...";
        case DefaultKind::Value: break;
    }
    if (d.text) return std::string("'") + d.text + "'";
    if (boolean) return d.number != 0.0 ? "True" : "False";
    if (integral) return std::to_string(static_cast<long long>(d.number));
    return float_repr(d.number);
}

}  // namespace korvel::shapes
