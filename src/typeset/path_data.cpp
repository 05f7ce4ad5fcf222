#include "typeset/path_data.hpp"

#include <cstddef>
#include <span>

#include "typeset/svg_tokens.hpp"

namespace korvel {
namespace {

// Numbers per argument group; 0 for letters that are not supported.
std::size_t group_size(char upper) {
    switch (upper) {
        case 'M': case 'L': case 'T': return 2;
        case 'H': case 'V': return 1;
        case 'S': case 'Q': return 4;
        case 'C': return 6;
        default: return 0;
    }
}

std::string missing_numbers_message(char upper) {
    switch (upper) {
        case 'C': return "expected six numbers";
        case 'S': case 'Q': return "expected four numbers";
        default: return "expected coordinate pair";
    }
}

char to_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

Point reflect(Point about, Point p) { return {2.0f * about.x - p.x, 2.0f * about.y - p.y}; }

struct PathState {
    Point current;
    Point subpath_start;
    Point cubic_control;  // second control point of the previous segment, if it was cubic
    bool after_cubic = false;
    Point quad_control;   // control point of the previous segment, if it was quadratic
    bool after_quad = false;
    std::vector<PathCommand> commands;
};

// One segment of command `letter` with its argument group; `first` marks the first group of a
// run, which for M/m is the move and for the rest of the run a line.
void apply_segment(PathState& s, char letter, std::span<const float> a, bool first) {
    const bool relative = letter >= 'a';
    const Point base = s.current;
    auto point = [&](float x, float y) { return relative ? Point{base.x + x, base.y + y} : Point{x, y}; };
    bool cubic = false;
    bool quad = false;
    Point end;
    switch (to_upper(letter)) {
        case 'M':
            end = point(a[0], a[1]);
            if (first) {
                s.commands.push_back(PathCommand::move_to(end.x, end.y));
                s.subpath_start = end;
            } else {
                s.commands.push_back(PathCommand::line_to(end.x, end.y));
            }
            break;
        case 'L':
            end = point(a[0], a[1]);
            s.commands.push_back(PathCommand::line_to(end.x, end.y));
            break;
        case 'H':
            end = {relative ? base.x + a[0] : a[0], base.y};
            s.commands.push_back(PathCommand::line_to(end.x, end.y));
            break;
        case 'V':
            end = {base.x, relative ? base.y + a[0] : a[0]};
            s.commands.push_back(PathCommand::line_to(end.x, end.y));
            break;
        case 'C':
        case 'S': {
            const bool smooth = to_upper(letter) == 'S';
            const Point c1 = smooth ? (s.after_cubic ? reflect(base, s.cubic_control) : base) : point(a[0], a[1]);
            const std::span<const float> rest = smooth ? a : a.subspan(2);
            const Point c2 = point(rest[0], rest[1]);
            end = point(rest[2], rest[3]);
            s.commands.push_back(PathCommand::cubic_to(c1.x, c1.y, c2.x, c2.y, end.x, end.y));
            s.cubic_control = c2;
            cubic = true;
            break;
        }
        case 'Q':
        case 'T': {
            const bool smooth = to_upper(letter) == 'T';
            const Point c = smooth ? (s.after_quad ? reflect(base, s.quad_control) : base) : point(a[0], a[1]);
            end = smooth ? point(a[0], a[1]) : point(a[2], a[3]);
            s.commands.push_back(PathCommand::quad_to(c.x, c.y, end.x, end.y));
            s.quad_control = c;
            quad = true;
            break;
        }
    }
    s.current = end;
    s.after_cubic = cubic;
    s.after_quad = quad;
}

void close_subpath(PathState& s) {
    s.commands.push_back(PathCommand::close());
    s.current = s.subpath_start;
    s.after_cubic = false;
    s.after_quad = false;
}

}  // namespace

std::expected<std::vector<PathCommand>, std::string> parse_path_data(std::string_view d) {
    auto tokenized = tokenize_svg(d);
    if (!tokenized) return std::unexpected(std::move(tokenized.error()));
    const std::vector<SvgToken>& tokens = *tokenized;
    const auto is_number = [&](std::size_t i) { return i < tokens.size() && tokens[i].kind == SvgToken::Kind::Number; };

    PathState state;
    std::vector<float> group;
    std::size_t at = 0;
    while (at < tokens.size()) {
        // A command's run takes every number that follows it, so a number can stand where a
        // command is expected only at the start or after a close, where there is none to repeat.
        if (tokens[at].kind == SvgToken::Kind::Number) return std::unexpected("path data started without command");
        const char letter = tokens[at++].command;
        const char upper = to_upper(letter);
        if (upper == 'Z') {
            close_subpath(state);
            continue;
        }
        const std::size_t size = group_size(upper);
        if (size == 0) return std::unexpected("unsupported SVG path command '" + std::string(1, letter) + "'");
        if (!is_number(at)) {
            // A letter without numbers is skipped, except C, S and Q at the very end of the data.
            if (at == tokens.size() && (upper == 'C' || upper == 'S' || upper == 'Q')) {
                return std::unexpected(missing_numbers_message(upper));
            }
            continue;
        }
        for (bool first = true; is_number(at); first = false) {
            group.clear();
            for (std::size_t k = 0; k < size; ++k, ++at) {
                if (!is_number(at)) return std::unexpected(missing_numbers_message(upper));
                group.push_back(tokens[at].number);
            }
            apply_segment(state, letter, group, first);
        }
    }
    return std::move(state.commands);
}

}  // namespace korvel
