#pragma once
// Marks and annotations: the checks and pieces of the fixed marks, and the checks of the
// marks that measure a target (their geometry is the box geometry of layout.hpp).
#include <cstdint>
#include <optional>
#include <string>

#include "engine/error.hpp"
#include "os/interrupt.hpp"
#include "shapes/piece.hpp"

namespace korvel::shapes {

inline constexpr Color kAngleMarkerColor{0.95f, 0.85f, 0.2f, 1.0f};

// Underline, SurroundingRectangle and BackgroundRectangle.
Status check_underline(float buff, float thickness, float stretch_factor);
Status check_surrounding_rectangle(float buff, float thickness);
Status check_background_rectangle(float buff, float fill_opacity);
// (r, g, b, a x fill_opacity), or black at fill_opacity without a colour.
Color background_color(const std::optional<Color>& color, float fill_opacity);

// Checkmark, Cross and RightAngle (origin used by RightAngle only).
struct MarkParams {
    float cx, cy, size;
    Color color;
    float thickness;
    std::string origin = "center";
};
Status check_checkmark(const MarkParams& p);
Status check_cross(const MarkParams& p);
Status check_right_angle(const MarkParams& p);
Pieces checkmark_pieces(const MarkParams& p);
Pieces cross_pieces(const MarkParams& p);
Pieces right_angle_pieces(const MarkParams& p);  // top and right sides of the square

struct AngleMarkerParams {
    float cx, cy, radius, start_angle, end_angle;
    Color color = kAngleMarkerColor;
    float thickness = 0.006f;
    std::uint32_t segments = 32;
    std::optional<std::string> label{};
    float label_size = 0.05f;
    Color label_color = kAngleMarkerColor;
    float label_offset = 0.06f;
};
Status check_angle_marker(const AngleMarkerParams& p);
Pieces angle_marker_pieces(const AngleMarkerParams& p);  // arc path, then the label if any

struct FlashParams {
    float cx, cy;
    Color color = kWhite;
    std::uint32_t n_lines = 8;
    float inner_radius = 0.035f, outer_radius = 0.12f, thickness = 0.006f;
};
Status check_flash(const FlashParams& p);
// These two stop early when the poller says so (the caller discards the pieces).
Pieces flash_pieces(const FlashParams& p, InterruptPoller& poller);
inline double flash_piece_count(const FlashParams& p) { return p.n_lines; }

struct TickMarksParams {
    float x1, y1, x2, y2;
    std::uint32_t count;
    float tick_size = 0.04f;
    Color color = kWhite;
    float thickness = 0.008f;
};
Status check_tick_marks(const TickMarksParams& p);
Pieces tick_marks_pieces(const TickMarksParams& p, InterruptPoller& poller);
inline double tick_marks_piece_count(const TickMarksParams& p) { return p.count; }

}  // namespace korvel::shapes
