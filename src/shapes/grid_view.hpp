#pragma once
// A pannable, zoomable coordinate view: data point (x, y) is drawn at
// ((x - center_x) * zoom + cx, (y - center_y) * zoom + cy) inside a width x height box.
#include "engine/color.hpp"
#include "engine/error.hpp"
#include "engine/shape_record.hpp"
#include "shapes/declaration.hpp"
#include "shapes/piece.hpp"

namespace korvel {

inline constexpr Color kViewGridColor{0.35f, 0.35f, 0.35f, 0.55f};

struct ViewParams {
    float center_x, center_y, zoom, cx, cy, width, height, x_step, y_step;
    Color grid_color, axis_color, label_color;
    float thickness, axis_thickness, label_size;
    bool show_labels;
};

// The view's own fields, run by every method.
Status check_view(const ViewParams& v);
// At construction: the view, then the line and label sizes.
Status check_view_construction(const ViewParams& v);

Point view_to_world(const ViewParams& v, float x, float y);
// "pixel_width and pixel_height must be > 0" for an empty image.
Status check_pixel_size(std::uint32_t pixel_width, std::uint32_t pixel_height);
Point pixel_to_view(const ViewParams& v, float px, float py, std::uint32_t pixel_width, std::uint32_t pixel_height);
Point view_to_pixel(const ViewParams& v, float x, float y, std::uint32_t pixel_width, std::uint32_t pixel_height);

// Checks the view and the line limits first; vertical lines (each followed by its label),
// then horizontal lines.
Result<shapes::Pieces> view_pieces(const ViewParams& v);

// Every field is assignable; each method checks the view again first.
inline constexpr auto kCoordinateScene = shapes::declare<ViewParams>(
    "CoordinateScene", "A pannable, zoomable view of data coordinates with grid, axes and labels.",
    "Data point (x, y) is drawn at ((x - center_x) * zoom + cx, (y - center_y) * zoom + cy) inside a width x height "
    "box centred on (cx, cy).",
    &check_view_construction,
    std::array{
        shapes::Member{"set_view", "(self, center_x: float, center_y: float, zoom: float) -> None",
                       "Pans and zooms the view after checking it."},
        shapes::Member{"c2p", "(self, x: float, y: float) -> _Point", "The world point of data point (x, y)."},
        shapes::Member{"pixel_to_point", "(self, px: float, py: float, pixel_width: int, pixel_height: int) -> _Point",
                       "The data point under pixel (px, py) of an image of the view's box, rows growing downwards."},
        shapes::Member{"point_to_pixel", "(self, x: float, y: float, pixel_width: int, pixel_height: int) -> _Point",
                       "The pixel (px, py) of data point (x, y) in an image of the view's box."},
        shapes::Member{"pieces", "(self) -> list[Union[Line, Text]]",
                       "New pieces: vertical lines (each followed by its label), then horizontal lines; the lines "
                       "through zero are the axes."}},
    shapes::with_default("center_x", &ViewParams::center_x, 0.0, "Data x shown at the box's centre.").writable(),
    shapes::with_default("center_y", &ViewParams::center_y, 0.0, "Data y shown at the box's centre.").writable(),
    shapes::with_default("zoom", &ViewParams::zoom, 1.0, "World units per data unit.").writable(),
    shapes::with_default("cx", &ViewParams::cx, 0.0, "Box centre x (world units).").writable(),
    shapes::with_default("cy", &ViewParams::cy, 0.0, "Box centre y (world units).").writable(),
    shapes::with_default("width", &ViewParams::width, 1.8, "Box width (world units).").writable(),
    shapes::with_default("height", &ViewParams::height, 1.2, "Box height (world units).").writable(),
    shapes::with_default("x_step", &ViewParams::x_step, 1.0, "Data units between vertical grid lines.").writable(),
    shapes::with_default("y_step", &ViewParams::y_step, 1.0, "Data units between horizontal grid lines.").writable(),
    shapes::none_default("grid_color", &ViewParams::grid_color, "Grid line colour (translucent grey when None).",
                         kViewGridColor)
        .writable(),
    shapes::none_default("axis_color", &ViewParams::axis_color, "Axis colour (white when None).").writable(),
    shapes::none_default("label_color", &ViewParams::label_color, "Label colour (white when None).").writable(),
    shapes::with_default("thickness", &ViewParams::thickness, 0.003, "Grid line width (world units).").writable(),
    shapes::with_default("axis_thickness", &ViewParams::axis_thickness, 0.008, "Axis line width (world units).")
        .writable(),
    shapes::with_default("label_size", &ViewParams::label_size, 0.045, "Label text height (world units).").writable(),
    shapes::with_default("show_labels", &ViewParams::show_labels, true, "Whether grid lines carry their values.")
        .writable());

}  // namespace korvel
