#pragma once
// Arrows, braces and curved connectors between two points: their checks and their pieces.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/error.hpp"
#include "shapes/piece.hpp"

namespace korvel::shapes {

// Arrow and DoubleArrow.
struct ArrowParams {
    Point start, end;
    Color color;
    float tip_size = 0.1f, thickness = 0.02f;
};
Status check_arrow(std::string_view cls, const ArrowParams& p);
Pieces arrow_pieces(const ArrowParams& p);         // shaft, tip
Pieces double_arrow_pieces(const ArrowParams& p);  // shaft, end tip, start tip

// Brace and BraceLabel (the label fields unused by Brace).
struct BraceParams {
    Point start, end;
    Color color;
    float depth = 0.15f, thickness = 0.02f;
    std::string content{};
    float label_offset = 0.08f, label_size = 0.08f;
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
    float arc_offset = 0.2f, tip_size = 0.1f, thickness = 0.02f;
    std::uint32_t segments = 16;
};
Status check_curved_line(const CurveParams& p);
Status check_curved_arrow(std::string_view cls, const CurveParams& p);
Point curve_control(const CurveParams& p);
Pieces curved_line_pieces(const CurveParams& p);
Pieces curved_arrow_pieces(const CurveParams& p);         // shaft, tip
Pieces curved_double_arrow_pieces(const CurveParams& p);  // start tip, shaft, end tip

// segments + 1 points of the quadratic curve from start over control to end.
std::vector<Point> sample_quadratic(Point start, Point control, Point end, std::uint32_t segments);
// The polyline shortened by arc length: start_trim at the front, end_trim at the back, each
// at most 0.45 of the length; the result has as many points as the input.
std::vector<Point> trim_by_arc_length(const std::vector<Point>& points, float start_trim, float end_trim);

}  // namespace korvel::shapes
