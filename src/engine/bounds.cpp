/*
 * Computes axis-aligned boxes for single primitives, running the checks.cpp field checks first and
 * returning their error before any geometry. Circles, dots, rectangles and text expand half
 * extents around a centre. Polygons and stroked paths feed their points into a BoxBuilder, and a
 * builder left empty becomes an empty optional. Text-like primitives get a width estimated from
 * size and glyph count rather than measured glyphs.
 */
#include "engine/bounds.hpp"

#include <algorithm>

#include "engine/checks.hpp"
#include "engine/messages.hpp"
#include "engine/utf8.hpp"

namespace korvel {

namespace {

// The result is in Bounds order: min_x, max_x, min_y, max_y. Example: around(1, 2, 3, 0.5) gives
// {-2, 4, 1.5, 2.5}.
Bounds around(float x, float y, float half_w, float half_h) { return {x - half_w, x + half_w, y - half_h, y + half_h}; }

// Grows a box to hold each point in turn.
struct BoxBuilder {
    // Empty until the first point arrives; a single point gives a zero-size box.
    std::optional<Bounds> box;

    void add(float x, float y) {
        if (!box) {
            box = Bounds{x, x, y, y};
            return;
        }
        box->min_x = std::min(box->min_x, x);
        box->max_x = std::max(box->max_x, x);
        box->min_y = std::min(box->min_y, y);
        box->max_y = std::max(box->max_y, y);
    }
};

}  // namespace

Bounds text_estimate(float cx, float cy, float size, std::string_view content) {
    // Content with no visible characters still counts as one glyph.
    const float glyphs = static_cast<float>(std::max<std::size_t>(count_non_whitespace(content), 1));
    // Example at size 2: 3 glyphs give 0.275 * 2 * 3 = 1.65, which lies inside [0.5, 6]; 20 glyphs
    // give 11, which is capped at 6.
    const float half_w = std::min(std::max(0.275f * size * glyphs, 0.25f * size), 3.0f * size);
    return around(cx, cy, half_w, 0.5f * size);
}

Result<Bounds> circle_bounds(const prim::Circle& c) {
    if (auto s = check_circle(c); !s) return std::unexpected(s.error());
    return around(c.x, c.y, c.radius, c.radius);
}

Result<Bounds> dot_bounds(float cx, float cy, float radius) {
    if (auto s = check_dot(cx, cy, radius); !s) return std::unexpected(s.error());
    return around(cx, cy, radius, radius);
}

Result<Bounds> rectangle_bounds(const prim::Rectangle& r) {
    if (auto s = check_rectangle(r); !s) return std::unexpected(s.error());
    return around(r.cx, r.cy, r.width / 2.0f, r.height / 2.0f);
}

Result<Bounds> line_bounds(const prim::Line& l) {
    if (auto s = check_line(l); !s) return std::unexpected(s.error());
    // Half the thickness pads all four sides. Example: (0,0) to (4,0) with thickness 2 gives x in
    // [-1, 5] and y in [-1, 1].
    const float t = l.thickness / 2.0f;
    return Bounds{std::min(l.x1, l.x2) - t, std::max(l.x1, l.x2) + t, std::min(l.y1, l.y2) - t,
                  std::max(l.y1, l.y2) + t};
}

Result<std::optional<Bounds>> polygon_bounds(std::span<const Point> points) {
    // Fewer than three points return no bounds and no error, before check_polygon could refuse the
    // count.
    if (points.size() < 3) return std::optional<Bounds>();
    if (auto s = check_polygon(points); !s) return std::unexpected(s.error());
    BoxBuilder box;
    for (const Point& p : points) box.add(p.x, p.y);
    return box.box;
}

Result<Bounds> text_bounds(std::string_view cls, float cx, float cy, float size, std::string_view content) {
    if (auto s = check_text_anchor(cls, cx, cy, size); !s) return std::unexpected(s.error());
    return text_estimate(cx, cy, size, content);
}

Result<Bounds> tex_bounds(float cx, float cy, float size, float font_size, std::string_view content) {
    if (auto s = check_text_anchor("Tex", cx, cy, size); !s) return std::unexpected(s.error());
    if (auto s = check_positive(font_size, "Tex.font_size"); !s) return std::unexpected(s.error());
    return text_estimate(cx, cy, size, content);
}

Result<std::optional<Bounds>> stroked_path_bounds(const prim::StrokedPath& path) {
    if (auto s = check_positive(path.thickness, "StrokedPath.thickness"); !s) return std::unexpected(s.error());
    constexpr std::string_view prefix = "StrokedPath.commands";
    static constexpr std::string_view kQuadFields[] = {".ctrl.x", ".ctrl.y", ".to.x", ".to.y"};
    static constexpr std::string_view kPointFields[] = {".x", ".y"};
    BoxBuilder box;
    for (std::size_t i = 0; i < path.commands.size(); ++i) {
        const PathCommand& c = path.commands[i];
        // A QuadTo reads four coordinates, control point then end point. Every other tag reads
        // two.
        const bool quad = c.tag == static_cast<std::uint32_t>(PathTag::QuadTo);
        const std::span<const std::string_view> fields =
            quad ? std::span<const std::string_view>(kQuadFields) : std::span<const std::string_view>(kPointFields);
        for (std::size_t k = 0; k < fields.size(); ++k) {
            // All of a command's coordinates are checked before any of them is added, and each
            // error names the command index and the field.
            if (auto s = check_finite(c.v[k], indexed_field(prefix, i, fields[k])); !s) return std::unexpected(s.error());
        }
        // Coordinates are added in pairs, so a quad's control point widens the box as well as its
        // end point.
        for (std::size_t k = 0; k < fields.size(); k += 2) box.add(c.v[k], c.v[k + 1]);
    }
    // Without commands there is no box, and no thickness padding is applied.
    if (!box.box) return std::optional<Bounds>();
    const float t = path.thickness / 2.0f;
    return std::optional<Bounds>(Bounds{box.box->min_x - t, box.box->max_x + t, box.box->min_y - t, box.box->max_y + t});
}

}  // namespace korvel
