/*
 * Declares the parameter records, check functions and piece builders for the marks, along with the
 * declarations that expose each mark as a Python class. Each declaration ties a record to its
 * check function, its field names, defaults and docs, and the signatures of its members.
 * Underline, SurroundingRectangle and BackgroundRectangle keep a target object and mark their
 * fields hidden; their geometry comes from the box functions of layout.hpp, using the target's box
 * when pieces are built. Flash and TickMarks come with piece-count helpers giving the number of
 * lines their builders return.
 */
#pragma once
// Marks and annotations: the checks and pieces of the fixed marks, and the checks of the
// marks that measure a target (their geometry is the box geometry of layout.hpp).
#include <cstdint>
#include <optional>
#include <string>

#include "engine/error.hpp"
#include "os/interrupt.hpp"
#include "shapes/declaration.hpp"
#include "shapes/piece.hpp"

namespace korvel::shapes {

// Used when AngleMarker's color is None; label_color copies color when it is None, so the label
// also gets this yellow in that case.
inline constexpr Color kAngleMarkerColor{0.95f, 0.85f, 0.2f, 1.0f};

// Underline, SurroundingRectangle and BackgroundRectangle: their target is measured when
// the pieces are built.
struct UnderlineParams {
    // Gap below the target's box; check_underline requires it to be >= 0.
    float buff;
    Color color;
    // stretch_factor multiplies the box width; thickness is also the line's minimum length. Both
    // must be > 0.
    float thickness, stretch_factor;
};
Status check_underline(const UnderlineParams& p);

struct SurroundingRectangleParams {
    float buff;
    Color color;
    // Line width and the minimum side length of the outline; must be > 0.
    float thickness;
};
Status check_surrounding_rectangle(const SurroundingRectangleParams& p);

struct BackgroundRectangleParams {
    float buff;
    // Without a colour, background_color gives black.
    std::optional<Color> color;
    // Must be finite and within [0, 1]; multiplies the colour's alpha.
    float fill_opacity;
};
Status check_background_rectangle(const BackgroundRectangleParams& p);
// (r, g, b, a x fill_opacity), or black at fill_opacity without a colour.
Color background_color(const std::optional<Color>& color, float fill_opacity);

// Checkmark, Cross and RightAngle (origin used by RightAngle only).
struct MarkParams {
    // size must be > 0 for every mark; cx and cy are a centre, except for a RightAngle placed by
    // its corner.
    float cx, cy, size;
    Color color;
    float thickness;
    // Read only by RightAngle, whose check accepts "center" or "corner" alone.
    std::string origin = "center";
};
// Checkmark and Cross check only size; RightAngle also checks origin.
Status check_checkmark(const MarkParams& p);
Status check_cross(const MarkParams& p);
Status check_right_angle(const MarkParams& p);
Pieces checkmark_pieces(const MarkParams& p);
Pieces cross_pieces(const MarkParams& p);
// Both lines end at the square's upper-right corner.
Pieces right_angle_pieces(const MarkParams& p);  // top and right sides of the square

struct AngleMarkerParams {
    // Angles are in radians, must be finite and must differ by at least 1e-6; radius must be > 0.
    float cx, cy, radius, start_angle, end_angle;
    Color color;
    float thickness;
    // At least 2; the arc path has segments + 1 points.
    std::uint32_t segments;
    // None gives a path with no Text piece.
    std::optional<std::string> label;
    float label_size;
    Color label_color;
    // Only finiteness is checked, so a negative offset puts the label inside the arc.
    float label_offset;
};
Status check_angle_marker(const AngleMarkerParams& p);
Pieces angle_marker_pieces(const AngleMarkerParams& p);  // arc path, then the label if any

struct FlashParams {
    float cx, cy;
    Color color;
    // At least 2, and also bounded by check_piece_count.
    std::uint32_t n_lines;
    // All three must be > 0, and outer_radius must exceed inner_radius.
    float inner_radius, outer_radius, thickness;
};
Status check_flash(const FlashParams& p);
// These two stop early when the poller says so (the caller discards the pieces).
Pieces flash_pieces(const FlashParams& p, InterruptPoller& poller);
// The same number check_flash passes to check_piece_count, returned as a double.
inline double flash_piece_count(const FlashParams& p) { return p.n_lines; }

struct TickMarksParams {
    float x1, y1, x2, y2;
    // At least 2, so both ends carry a tick.
    std::uint32_t count;
    // Split evenly on the two sides of the segment.
    float tick_size;
    Color color;
    float thickness;
};
Status check_tick_marks(const TickMarksParams& p);
Pieces tick_marks_pieces(const TickMarksParams& p, InterruptPoller& poller);
// Equals the number of Lines tick_marks_pieces returns.
inline double tick_marks_piece_count(const TickMarksParams& p) { return p.count; }

// The Python classes, one declaration each.

inline constexpr auto kUnderline = declare<UnderlineParams>(
    "Underline", "A line under a target, measured when its pieces are built.",
    "A line buff below the target's box, stretch_factor times its width.", &check_underline,
    std::array{Member{"pieces", "(self) -> list[Line]", "Returns [line] under the target as it is now."}},
    kept_object<UnderlineParams>("target", "The object underlined: anything with a measurable box."),
    with_default("buff", &UnderlineParams::buff, 0.03, "Gap between the target's box and the line (scene units).").hidden(),
    none_default("color", &UnderlineParams::color, "Line colour (white when None).").hidden(),
    with_default("thickness", &UnderlineParams::thickness, 0.006, "Line width (scene units).").hidden(),
    with_default("stretch_factor", &UnderlineParams::stretch_factor, 1.1, "Line length over the target's width.").hidden());

// The target is kept and measured on each pieces call, so the outline follows later moves of the
// target.
inline constexpr auto kSurroundingRectangle = declare<SurroundingRectangleParams>(
    "SurroundingRectangle", "An outline around a target, measured when its pieces are built.",
    "Four lines around the target's box padded by buff.", &check_surrounding_rectangle,
    std::array{Member{"pieces", "(self) -> list[Line]",
                      "Returns [bottom, right, top, left]: four Lines around the target as it is now."}},
    kept_object<SurroundingRectangleParams>("target", "The object outlined: anything with a measurable box."),
    with_default("buff", &SurroundingRectangleParams::buff, 0.05, "Padding around the target's box (scene units).").hidden(),
    none_default("color", &SurroundingRectangleParams::color, "Line colour (white when None).").hidden(),
    with_default("thickness", &SurroundingRectangleParams::thickness, 0.006, "Line width (scene units).").hidden());

// Defaults to no padding and fill_opacity 0.75, which gives black at alpha 0.75 when color is
// None.
inline constexpr auto kBackgroundRectangle = declare<BackgroundRectangleParams>(
    "BackgroundRectangle", "A translucent filled box behind a target, measured when its pieces are built.",
    "A rectangle over the target's box padded by buff, its colour's alpha scaled by fill_opacity (black when color "
    "is None).",
    &check_background_rectangle,
    std::array{Member{"pieces", "(self) -> list[Rectangle]", "Returns [rectangle] over the target as it is now."}},
    kept_object<BackgroundRectangleParams>("target", "The object backed: anything with a measurable box."),
    with_default("buff", &BackgroundRectangleParams::buff, 0.0, "Padding around the target's box (scene units).").hidden(),
    none_default("color", &BackgroundRectangleParams::color, "Fill colour (black when None).").hidden(),
    with_default("fill_opacity", &BackgroundRectangleParams::fill_opacity, 0.75,
                 "Factor in [0, 1] on the colour's alpha.").hidden());

namespace mark_fields {
// These shared field descriptors are reused by Checkmark, Cross and RightAngle, so the three
// classes get identical names and docs for these fields.
inline constexpr auto cx = required("cx", &MarkParams::cx, "x of the centre, or of the corner a RightAngle is placed by (scene units).");
inline constexpr auto cy = required("cy", &MarkParams::cy, "y of the centre, or of the corner a RightAngle is placed by (scene units).");
inline constexpr auto size = required("size", &MarkParams::size, "Side of the square the mark fills (scene units).");
inline constexpr auto color = required("color", &MarkParams::color, "Line colour.");
}  // namespace mark_fields

// The only per-mark difference in fields is the thickness default: 0.025 here, 0.02 for Cross and
// 0.015 for RightAngle.
inline constexpr auto kCheckmark = declare<MarkParams>(
    "Checkmark", "A check mark of two lines.", "A check mark centred on (cx, cy) filling a square of side size.",
    &check_checkmark, std::array{Member{"pieces", "(self) -> list[Line]", "Returns [short_stroke, long_stroke]: two Lines."}},
    mark_fields::cx, mark_fields::cy, mark_fields::size, mark_fields::color,
    with_default("thickness", &MarkParams::thickness, 0.025, "Line width (scene units)."));

inline constexpr auto kCross = declare<MarkParams>(
    "Cross", "A cross: the diagonals of a square.", "The diagonals of the square of side size centred on (cx, cy).",
    &check_cross, std::array{Member{"pieces", "(self) -> list[Line]", "Returns the two diagonals as Lines."}},
    mark_fields::cx, mark_fields::cy, mark_fields::size, mark_fields::color,
    with_default("thickness", &MarkParams::thickness, 0.02, "Line width (scene units)."));

// Adds the origin field, defaulting to "center", which its check limits to two values.
inline constexpr auto kRightAngle = declare<MarkParams>(
    "RightAngle", "A right-angle mark: the top and right sides of a square.",
    "The top and right sides of a square of side size placed by (cx, cy) as origin says.", &check_right_angle,
    std::array{Member{"pieces", "(self) -> list[Line]", "Returns [top, right]: two Lines."}}, mark_fields::cx,
    mark_fields::cy, mark_fields::size, mark_fields::color,
    with_default("thickness", &MarkParams::thickness, 0.015, "Line width (scene units)."),
    with_default("origin", &MarkParams::origin, "center",
                 "'center': (cx, cy) is the square's centre; 'corner': its lower-left corner."));

// segments defaults to 32; color None gives kAngleMarkerColor, and label_color None copies the
// arc's colour.
inline constexpr auto kAngleMarker = declare<AngleMarkerParams>(
    "AngleMarker", "An arc marking an angle, with an optional label on its bisector.",
    "An arc of the given radius around (cx, cy); the label sits label_offset beyond it on the bisector.",
    &check_angle_marker,
    std::array{Member{"pieces", "(self) -> list[_Piece]",
                      "Returns [arc] or [arc, label]: a StrokedPath and a Text."}},
    required("cx", &AngleMarkerParams::cx, "Vertex x (scene units)."),
    required("cy", &AngleMarkerParams::cy, "Vertex y (scene units)."),
    required("radius", &AngleMarkerParams::radius, "Arc radius (scene units)."),
    required("start_angle", &AngleMarkerParams::start_angle, "Angle where the arc starts (radians)."),
    required("end_angle", &AngleMarkerParams::end_angle, "Angle where the arc ends (radians)."),
    none_default("color", &AngleMarkerParams::color, "Arc colour (a warm yellow when None).", kAngleMarkerColor),
    with_default("thickness", &AngleMarkerParams::thickness, 0.006, "Arc width (scene units)."),
    with_default("segments", &AngleMarkerParams::segments, 32, "Number of straight segments along the arc."),
    none_default("label", &AngleMarkerParams::label, "Text drawn on the bisector, or None for no label."),
    with_default("label_size", &AngleMarkerParams::label_size, 0.05, "Label text height (scene units)."),
    none_copies("label_color", &AngleMarkerParams::label_color, &AngleMarkerParams::color,
                "Label colour (the arc's colour when None)."),
    with_default("label_offset", &AngleMarkerParams::label_offset, 0.06,
                 "Distance of the label beyond the arc (scene units)."));

// Every field is marked hidden, as in the target-measuring marks; n_lines defaults to 8.
inline constexpr auto kFlash = declare<FlashParams>(
    "Flash", "A burst of short radial lines around a point.",
    "n_lines lines from inner_radius to outer_radius around (cx, cy).", &check_flash,
    std::array{Member{"pieces", "(self) -> list[Line]", "Returns n_lines Lines, the first along +x."}},
    required("cx", &FlashParams::cx, "Centre x (scene units).").hidden(),
    required("cy", &FlashParams::cy, "Centre y (scene units).").hidden(),
    none_default("color", &FlashParams::color, "Line colour (white when None).").hidden(),
    with_default("n_lines", &FlashParams::n_lines, 8, "Number of lines, at least 2.").hidden(),
    with_default("inner_radius", &FlashParams::inner_radius, 0.035, "Where each line starts (scene units).").hidden(),
    with_default("outer_radius", &FlashParams::outer_radius, 0.12, "Where each line ends (scene units).").hidden(),
    with_default("thickness", &FlashParams::thickness, 0.006, "Line width (scene units).").hidden());

// Only the ticks are built; the segment between the two end points is not drawn.
inline constexpr auto kTickMarks = declare<TickMarksParams>(
    "TickMarks", "Evenly spaced ticks across a segment (the segment is not drawn).",
    "count ticks from (x1, y1) to (x2, y2), each tick_size long across the segment.", &check_tick_marks,
    std::array{Member{"pieces", "(self) -> list[Line]", "Returns one Line per tick, from start to end."}},
    required("x1", &TickMarksParams::x1, "Segment start x (scene units)."),
    required("y1", &TickMarksParams::y1, "Segment start y (scene units)."),
    required("x2", &TickMarksParams::x2, "Segment end x (scene units)."),
    required("y2", &TickMarksParams::y2, "Segment end y (scene units)."),
    required("count", &TickMarksParams::count, "Number of ticks, at least 2; the first and last sit on the ends."),
    with_default("tick_size", &TickMarksParams::tick_size, 0.04, "Tick length across the segment (scene units)."),
    none_default("color", &TickMarksParams::color, "Tick colour (white when None)."),
    with_default("thickness", &TickMarksParams::thickness, 0.008, "Tick width (scene units)."));

}  // namespace korvel::shapes
