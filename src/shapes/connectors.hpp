/*
 * Each connector kind pairs a parameter record with a check and a pieces function, and a `declare`
 * call binds them to a Python class name, its docs, its `pieces` stub and an ordered field list.
 * The field order is the constructor's argument order. `make_params` value-initialises the record,
 * so any member that a declaration leaves out stays zero or empty. The templates in
 * `connector_fields` let one name, default and doc serve ArrowParams, BraceParams and CurveParams
 * alike.
 */
#pragma once
// Arrows, braces and curved connectors between two points: their checks and their pieces.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/error.hpp"
#include "shapes/declaration.hpp"
#include "shapes/piece.hpp"

namespace korvel::shapes {

// Arrow and DoubleArrow.
struct ArrowParams {
    // Filled from the `start` and `end` fields, in scene units.
    Point start, end;
    Color color;
    // Each of these is declared through `with_default`, which stores the number as a double that
    // `fill_default` casts back to float.
    float tip_size, thickness;
};
// Each declaration below holds one of these checks as its `check` pointer.
Status check_arrow(const ArrowParams& p);
Status check_double_arrow(const ArrowParams& p);
Pieces arrow_pieces(const ArrowParams& p);         // shaft, tip
Pieces double_arrow_pieces(const ArrowParams& p);  // shaft, end tip, start tip

// Brace and BraceLabel (the label fields unused by Brace).
struct BraceParams {
    Point start, end;
    Color color;
    float depth, thickness;
    // The label members come only from kBraceLabel's fields; under kBrace they keep the record's
    // value-initialised empty string and zeros.
    std::string content;
    float label_offset, label_size;
};
Status check_brace(const BraceParams& p);
Status check_brace_label(const BraceParams& p);
Point brace_apex(const BraceParams& p);  // on the right-hand side walking from start to end
Pieces brace_pieces(const BraceParams& p);
Pieces brace_label_pieces(const BraceParams& p);

// CurvedLine, CurvedArrow and CurvedDoubleArrow (tip_size unused by CurvedLine).
struct CurveParams {
    Point start, end;
    Color color;
    // A positive `arc_offset` bends the curve to the left of start-to-end, while `brace_apex` puts
    // a brace's apex on the right.
    float arc_offset, tip_size, thickness;
    // With the default of 16, `sample_quadratic` yields 17 points.
    std::uint32_t segments;
};
Status check_curved_line(const CurveParams& p);
Status check_curved_arrow(const CurveParams& p);
Status check_curved_double_arrow(const CurveParams& p);
Point curve_control(const CurveParams& p);
Pieces curved_line_pieces(const CurveParams& p);
Pieces curved_arrow_pieces(const CurveParams& p);         // shaft, tip
Pieces curved_double_arrow_pieces(const CurveParams& p);  // start tip, shaft, end tip

// The Python classes, one declaration each.

namespace connector_fields {
// The member pointer `&P::start` only compiles for a record that has a `start` member.
template <class P>
constexpr auto start = required("start", &P::start, "Where it starts: an (x, y) tuple (scene units).");
template <class P>
constexpr auto end = required("end", &P::end, "Where it ends: an (x, y) tuple (scene units).");
template <class P>
constexpr auto color = required("color", &P::color, "Colour of the lines and tips.");
template <class P>
constexpr auto thickness = with_default("thickness", &P::thickness, 0.02, "Line width (scene units).");
template <class P>
constexpr auto tip_size = with_default("tip_size", &P::tip_size, 0.1, "Length of each tip (scene units).");
constexpr auto depth = with_default("depth", &BraceParams::depth, 0.15, "Distance of the apex from the chord (scene units).");
constexpr auto arc_offset =
    with_default("arc_offset", &CurveParams::arc_offset, 0.2,
                 "Distance of the control point left of the chord's midpoint, walking from start to end "
                 "(scene units; negative bends the other way).");
// The default 16 is kept as the double 16.0 and cast to uint32 by `fill_default`. `default_text`
// prints it as "16" because the type is integral.
constexpr auto segments = with_default("segments", &CurveParams::segments, 16, "Number of straight segments along the curve.");
}  // namespace connector_fields

// Arrow and DoubleArrow differ only in name, docs and pieces.
constexpr auto straight_arrow(const char* name, const char* doc, Status (*check)(const ArrowParams&), Member pieces) {
    using namespace connector_fields;
    // `std::array{pieces}` makes a declaration with exactly one member, the `pieces` method.
    return declare<ArrowParams>(name, doc, doc, check, std::array{pieces}, start<ArrowParams>, end<ArrowParams>,
                                color<ArrowParams>, tip_size<ArrowParams>, thickness<ArrowParams>);
}

inline constexpr auto kArrow =
    straight_arrow("Arrow", "A straight arrow: a line shaft and a filled triangular tip at the end.", &check_arrow,
                   {"pieces", "(self) -> list[_Piece]", "Returns [shaft, tip]: shaft is a Line, tip is a filled Polygon."});

inline constexpr auto kDoubleArrow =
    straight_arrow("DoubleArrow", "A straight arrow with tips at both ends.", &check_double_arrow,
                   {"pieces", "(self) -> list[_Piece]", "Returns [shaft, end_tip, start_tip]."});

// Brace has no `tip_size` and puts `depth` where the arrows put it.
inline constexpr auto kBrace = declare<BraceParams>(
    "Brace", "A brace: two lines meeting at an apex on the right of start to end.",
    "A brace from start to end with its apex depth away on the right-hand side.", &check_brace,
    std::array{Member{"pieces", "(self) -> list[Line]", "Returns [start_to_apex, apex_to_end]: two Lines."}},
    connector_fields::start<BraceParams>, connector_fields::end<BraceParams>, connector_fields::color<BraceParams>,
    connector_fields::depth, connector_fields::thickness<BraceParams>);

// `content` is declared third, so it comes positionally right after `end` and before `color`.
inline constexpr auto kBraceLabel = declare<BraceParams>(
    "BraceLabel", "A brace with a text label beyond its apex.",
    "A brace from start to end with a centred Text label further out beyond its apex.", &check_brace_label,
    std::array{Member{"pieces", "(self) -> list[_Piece]", "Returns [start_to_apex, apex_to_end, label]."}},
    connector_fields::start<BraceParams>, connector_fields::end<BraceParams>,
    required("content", &BraceParams::content, "The label's text."), connector_fields::color<BraceParams>,
    connector_fields::depth, connector_fields::thickness<BraceParams>,
    with_default("label_offset", &BraceParams::label_offset, 0.08, "Distance of the label beyond the apex (scene units)."),
    with_default("label_size", &BraceParams::label_size, 0.08, "Label text height (scene units)."));

// CurvedLine declares no `tip_size`, so that member stays 0 in its record.
inline constexpr auto kCurvedLine = declare<CurveParams>(
    "CurvedLine", "A curved line: single stroked-path with no arrowhead.",
    "A curved line: single stroked-path with no arrowhead.", &check_curved_line,
    std::array{Member{"pieces", "(self) -> list[StrokedPath]",
                      "Returns [shaft]: a single StrokedPath spanning the full Bezier arc."}},
    connector_fields::start<CurveParams>, connector_fields::end<CurveParams>, connector_fields::color<CurveParams>,
    connector_fields::arc_offset, connector_fields::thickness<CurveParams>, connector_fields::segments);

// CurvedArrow and CurvedDoubleArrow differ only in name, docs and pieces.
constexpr auto curved_arrow(const char* name, const char* doc, Status (*check)(const CurveParams&), Member pieces) {
    using namespace connector_fields;
    // Here `arc_offset` comes before `tip_size`, unlike the straight arrows' order.
    return declare<CurveParams>(name, doc, doc, check, std::array{pieces}, start<CurveParams>, end<CurveParams>,
                                color<CurveParams>, arc_offset, tip_size<CurveParams>, thickness<CurveParams>, segments);
}

inline constexpr auto kCurvedArrow =
    curved_arrow("CurvedArrow", "A curved arrow: single stroked-path shaft and a filled triangular tip.",
                 &check_curved_arrow,
                 {"pieces", "(self) -> list[_Piece]", "Returns [shaft, tip]: shaft is a StrokedPath, tip is a filled Polygon."});

// The start tip comes first, unlike DoubleArrow, whose start tip is last.
inline constexpr auto kCurvedDoubleArrow =
    curved_arrow("CurvedDoubleArrow", "A curved arrow with tips at both ends.", &check_curved_double_arrow,
                 {"pieces", "(self) -> list[_Piece]", "Returns [start_tip, shaft, end_tip]."});

// segments + 1 points of the quadratic curve from start over control to end.
std::vector<Point> sample_quadratic(Point start, Point control, Point end, std::uint32_t segments);
// The polyline shortened by arc length: start_trim at the front, end_trim at the back, each
// at most 0.45 of the length; the result has as many points as the input.
std::vector<Point> trim_by_arc_length(const std::vector<Point>& points, float start_trim, float end_trim);

}  // namespace korvel::shapes
