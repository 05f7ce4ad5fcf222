#pragma once
// Arcs, sectors, rings, ellipses, regular polygons and stars: their checks and their pieces.
#include <cstdint>
#include <vector>

#include "engine/error.hpp"
#include "os/interrupt.hpp"
#include "shapes/piece.hpp"

namespace korvel::shapes {

inline constexpr float kTwoPi = 6.2831855f;
inline constexpr float kPi = 3.1415927f;

// Arc and Sector (thickness unused by Sector).
struct ArcParams {
    float cx, cy, radius, start_angle, end_angle;
    Color color;
    float thickness = 0.01f;
    std::uint32_t segments = 32;
};
Status check_arc(const ArcParams& p);
Status check_sector(const ArcParams& p);
// `segments` lines; stops early when the poller says so (the caller discards the pieces).
Pieces arc_pieces(const ArcParams& p, InterruptPoller& poller);
inline double arc_piece_count(const ArcParams& p) { return p.segments; }
Pieces sector_pieces(const ArcParams& p);  // one polygon, its bounding box centred on (cx, cy)

struct AnnulusParams {
    float cx, cy, outer_radius, inner_radius;
    Color color;
    float start_angle = 0.0f, end_angle = kTwoPi;
    std::uint32_t segments = 32;
};
Status check_annulus(const AnnulusParams& p);
Pieces annulus_pieces(const AnnulusParams& p);  // outer arc forward, inner arc backward

struct EllipseParams {
    float cx, cy, rx, ry;
    Color color;
    std::uint32_t segments = 64;
};
Status check_ellipse(const EllipseParams& p);
Pieces ellipse_pieces(const EllipseParams& p);

struct RegularPolygonParams {
    std::uint32_t n;
    float cx, cy, radius;
    Color color;
    float rotation = 0.0f;
};
Status check_regular_polygon(const RegularPolygonParams& p);
Pieces regular_polygon_pieces(const RegularPolygonParams& p);

struct StarParams {
    std::uint32_t n_points;
    float cx, cy, outer_radius, inner_radius;
    Color color;
    float rotation = 0.0f;
};
Status check_star(const StarParams& p);
Pieces star_pieces(const StarParams& p);  // 2 x n_points vertices, outer first

// The angles start + j x sweep / segments for j = 0..segments.
std::vector<float> arc_angles(float start_angle, float end_angle, std::uint32_t segments);

}  // namespace korvel::shapes
