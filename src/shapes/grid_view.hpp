#pragma once
// A pannable, zoomable coordinate view: data point (x, y) is drawn at
// ((x - center_x) * zoom + cx, (y - center_y) * zoom + cy) inside a width x height box.
#include "engine/color.hpp"
#include "engine/error.hpp"
#include "engine/shape_record.hpp"
#include "shapes/piece.hpp"

namespace korvel {

inline constexpr Color kViewGridColor{0.35f, 0.35f, 0.35f, 0.55f};

struct ViewSpec {
    float center_x, center_y, zoom, cx, cy, width, height, x_step, y_step;
    Color grid_color, axis_color, label_color;
    float thickness, axis_thickness, label_size;
    bool show_labels;
};

// The view's own fields, run by every method.
Status check_view(const ViewSpec& v);
// At construction: the view, then the line and label sizes.
Status check_view_construction(const ViewSpec& v);

Point view_to_world(const ViewSpec& v, float x, float y);
// "pixel_width and pixel_height must be > 0" for an empty image.
Status check_pixel_size(std::uint32_t pixel_width, std::uint32_t pixel_height);
Point pixel_to_view(const ViewSpec& v, float px, float py, std::uint32_t pixel_width, std::uint32_t pixel_height);
Point view_to_pixel(const ViewSpec& v, float x, float y, std::uint32_t pixel_width, std::uint32_t pixel_height);

// Checks the view and the line limits first; vertical lines (each followed by its label),
// then horizontal lines.
Result<shapes::Pieces> view_pieces(const ViewSpec& v);

}  // namespace korvel
