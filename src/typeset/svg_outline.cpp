/*
 * Turns SVG text into one filled outline in world coordinates. The viewBox gives an affine
 * mapping, and path, rectangle and circle elements are turned into path commands in SVG user
 * space. Each command is pushed through that mapping into one list, in that fixed order. Every
 * step returns a TexResult, and the first failure ends the whole reading.
 */
#include "typeset/svg_outline.hpp"

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/circle_path.hpp"
#include "engine/float_text.hpp"
#include "engine/utf8.hpp"
#include "typeset/path_data.hpp"
#include "typeset/svg_attributes.hpp"
#include "typeset/svg_tokens.hpp"

namespace korvel {
namespace {

std::unexpected<TexError> parse_failure(std::string message) {
    return tex_failure(TexError::Kind::SvgParse, std::move(message));
}

// The affine map from SVG user space to world coordinates: the viewBox centre goes to the
// anchored centre, its height to the placement height, with y flipped.
struct ViewMapping {
    float vb_x, vb_y, vb_w, vb_h;
    float scale;
    Point centre;

    Point map(float x, float y) const {
        // For example, viewBox 0 0 10 20 with size 1 and font_size 10 gives height 10 and scale
        // 0.5. The viewBox centre (5, 10) lands on centre, and (0, 0) lands on centre plus (-2.5,
        // 5), since a smaller SVG y lies higher in the world.
        return {(x - vb_x - vb_w / 2.0f) * scale + centre.x, centre.y - (y - vb_y - vb_h / 2.0f) * scale};
    }
};

// Appends the command with every point mapped; Close has none.
void append_mapped(std::vector<PathCommand>& out, PathCommand command, const ViewMapping& mapping) {
    // The point count follows the tag: cubic segments carry three x,y pairs, quadratic two, Close
    // none and every other tag one, read from v in pairs.
    const int points = command.tag == static_cast<std::uint32_t>(PathTag::CubicTo)  ? 3
                       : command.tag == static_cast<std::uint32_t>(PathTag::QuadTo) ? 2
                       : command.tag == static_cast<std::uint32_t>(PathTag::Close)  ? 0
                                                                                     : 1;
    for (int i = 0; i < points; ++i) {
        const Point p = mapping.map(command.v[2 * i], command.v[2 * i + 1]);
        command.v[2 * i] = p.x;
        command.v[2 * i + 1] = p.y;
    }
    out.push_back(command);
}

TexResult<ViewMapping> read_view_box(std::string_view content, const SvgPlacement& placement) {
    // The first whole-word viewBox= anywhere in the content is the one used.
    const std::optional<std::string_view> view_box = find_attribute(content, "viewBox");
    if (!view_box) return parse_failure("missing viewBox attribute");
    auto tokens = tokenize_svg(*view_box);
    if (!tokens) return parse_failure(std::move(tokens.error()));
    std::vector<float> numbers;
    for (const SvgToken& token : *tokens) {
        if (token.kind == SvgToken::Kind::Number) numbers.push_back(token.number);
    }
    // Command letters in the value are skipped, and exactly four numbers must remain.
    if (numbers.size() != 4) return parse_failure("expected 4 numbers in viewBox, got " + std::to_string(numbers.size()));
    ViewMapping mapping{numbers[0], numbers[1], numbers[2], numbers[3], 0.0f, {}};
    // A height at or near zero is refused because the scale divides by it.
    if (std::fabs(mapping.vb_h) <= std::numeric_limits<float>::epsilon()) {
        return parse_failure("viewBox height must be non-zero");
    }
    const float height = placement.size * placement.font_size;
    mapping.scale = height / mapping.vb_h;
    // The width uses the same scale, so the aspect ratio is kept. Together with the height, it
    // lets anchored_centre place the box by origin and align around (cx, cy).
    const float width = mapping.vb_w * mapping.scale;
    mapping.centre = anchored_centre(placement.origin, placement.align, placement.cx, placement.cy, width, height);
    return mapping;
}

TexResult<void> append_paths(std::string_view content, const ViewMapping& mapping, std::vector<PathCommand>& out) {
    for (std::string_view tag : element_tags(content, "<path")) {
        const std::optional<std::string_view> d = find_attribute(tag, "d");
        // A path element without d is skipped, while a d that fails to parse ends the whole
        // outline.
        if (!d) continue;
        auto commands = parse_path_data(*d);
        if (!commands) return parse_failure(std::move(commands.error()));
        for (const PathCommand& command : *commands) append_mapped(out, command, mapping);
    }
    return {};
}

struct NumericAttribute {
    std::string_view name;
    std::optional<float> fallback;  // the value when the attribute is absent
};

// The attributes' numbers in the order given; the first tokenizer error ends the reading.
template <std::size_t N>
TexResult<std::array<std::optional<float>, N>> read_numbers(std::string_view tag, const NumericAttribute (&attributes)[N]) {
    std::array<std::optional<float>, N> values;
    for (std::size_t i = 0; i < N; ++i) {
        auto number = attribute_number(tag, attributes[i].name);
        if (!number) return parse_failure(std::move(number.error()));
        // An attribute that is absent or holds no number takes the fallback, which may itself be
        // none.
        values[i] = number->has_value() ? *number : attributes[i].fallback;
    }
    return values;
}

bool positive(const std::optional<float>& value) { return value && *value > 0.0f; }

TexResult<void> append_rectangles(std::string_view content, const ViewMapping& mapping, std::vector<PathCommand>& out) {
    for (std::string_view tag : element_tags(content, "<rect")) {
        const auto numbers = read_numbers(tag, {{"x", 0.0f}, {"y", 0.0f}, {"width", std::nullopt}, {"height", std::nullopt}});
        if (!numbers) return std::unexpected(numbers.error());
        const auto& [x, y, width, height] = *numbers;
        // x and y fall back to 0 and so always hold a value. width and height have no fallback, so
        // a rectangle missing either, or with either at zero or below, draws nothing.
        if (!positive(width) || !positive(height)) continue;
        const float x0 = *x, y0 = *y, x1 = x0 + *width, y1 = y0 + *height;
        // The four corners are traced in user space and each is then mapped, so the y flip applies
        // to the finished rectangle.
        for (const PathCommand& command : {PathCommand::move_to(x0, y0), PathCommand::line_to(x1, y0),
                                           PathCommand::line_to(x1, y1), PathCommand::line_to(x0, y1),
                                           PathCommand::close()}) {
            append_mapped(out, command, mapping);
        }
    }
    return {};
}

TexResult<void> append_circles(std::string_view content, const ViewMapping& mapping, std::vector<PathCommand>& out) {
    for (std::string_view tag : element_tags(content, "<circle")) {
        const auto numbers = read_numbers(tag, {{"cx", 0.0f}, {"cy", 0.0f}, {"r", std::nullopt}});
        if (!numbers) return std::unexpected(numbers.error());
        const auto& [cx, cy, radius] = *numbers;
        // A circle with no radius, or a radius not above zero, is skipped; cx and cy default to 0.
        if (!positive(radius)) continue;
        for (const PathCommand& command : circle_path(*cx, *cy, *radius)) append_mapped(out, command, mapping);
    }
    return {};
}

}  // namespace

TexResult<void> check_typeset_option(float value, std::string_view name) {
    // NaN and infinities fail isfinite, and zero and negatives fail the comparison, so each is
    // reported together with its value.
    if (std::isfinite(value) && value > 0.0f) return {};
    return tex_failure(TexError::Kind::InvalidOption,
                       std::string(name) + " must be > 0 (got " + shortest_float_text(value) + ")");
}

TexResult<prim::Outline> svg_outline(std::string_view content, const Color& color, const SvgPlacement& placement) {
    // The checks run in a fixed order (empty content, font_size, size, viewBox, then the
    // elements), so the first problem found is the one reported.
    if (trim_unicode_whitespace(content).empty()) return parse_failure("SVG content must not be empty");
    if (auto ok = check_typeset_option(placement.font_size, "font_size"); !ok) return std::unexpected(ok.error());
    if (auto ok = check_typeset_option(placement.size, "size"); !ok) return std::unexpected(ok.error());
    const auto mapping = read_view_box(content, placement);
    if (!mapping) return std::unexpected(mapping.error());

    std::vector<PathCommand> commands;
    for (auto append : {append_paths, append_rectangles, append_circles}) {
        if (auto ok = append(content, *mapping, commands); !ok) return std::unexpected(ok.error());
    }
    // An outline with no commands is an error rather than an empty shape.
    if (commands.empty()) return parse_failure("SVG did not contain any drawable <path> or <rect> data");
    return prim::Outline{std::move(commands), color};
}

}  // namespace korvel
