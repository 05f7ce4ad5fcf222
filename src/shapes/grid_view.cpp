/*
 * Validates a coordinate view, converts between its data space, world space and pixels, and builds
 * its grid. A view shows a data rectangle of width/zoom by height/zoom centred on (center_x,
 * center_y), placed around world (cx, cy) at scale zoom. view_pieces re-runs check_view, then the
 * step-count and step-advance checks, before looping over grid values. It draws lines at zero as
 * axes and labels the others when show_labels is set.
 */
#include "shapes/grid_view.hpp"

#include <cmath>

#include "engine/checks.hpp"
#include "shapes/grid_labels.hpp"
#include "shapes/grid_planes.hpp"
#include "shapes/number_pieces.hpp"

namespace korvel {

Status check_view(const ViewParams& v) {
    if (auto s = check_finite(v.center_x, "CoordinateScene.center_x"); !s) return s;
    if (auto s = check_finite(v.center_y, "CoordinateScene.center_y"); !s) return s;
    if (auto s = check_finite(v.cx, "CoordinateScene.cx"); !s) return s;
    if (auto s = check_finite(v.cy, "CoordinateScene.cy"); !s) return s;
    if (auto s = check_positive(v.zoom, "CoordinateScene.zoom"); !s) return s;
    if (auto s = check_positive(v.width, "CoordinateScene.width"); !s) return s;
    if (auto s = check_positive(v.height, "CoordinateScene.height"); !s) return s;
    if (auto s = check_positive(v.x_step, "CoordinateScene.x_step"); !s) return s;
    return check_positive(v.y_step, "CoordinateScene.y_step");
}

Status check_view_construction(const ViewParams& v) {
    // Adds the line and label sizes to check_view's checks; view_pieces repeats only check_view.
    if (auto s = check_view(v); !s) return s;
    if (auto s = check_positive(v.thickness, "CoordinateScene.thickness"); !s) return s;
    if (auto s = check_positive(v.axis_thickness, "CoordinateScene.axis_thickness"); !s) return s;
    return check_positive(v.label_size, "CoordinateScene.label_size");
}

Point view_to_world(const ViewParams& v, float x, float y) {
    return {(x - v.center_x) * v.zoom + v.cx, (y - v.center_y) * v.zoom + v.cy};
}

Status check_pixel_size(std::uint32_t pixel_width, std::uint32_t pixel_height) {
    if (pixel_width == 0 || pixel_height == 0) return value_error("pixel_width and pixel_height must be > 0");
    return {};
}

Point pixel_to_view(const ViewParams& v, float px, float py, std::uint32_t pixel_width, std::uint32_t pixel_height) {
    // Pixel y grows downward, hence 0.5 - py / pixel_height. Example: width 2, zoom 1, center_x 0,
    // 100 pixels wide; px 75 gives 2 * 0.25 = 0.5. A zero pixel size would divide by zero, which
    // check_pixel_size rejects.
    const double x = double{v.width} * (double{px} / pixel_width - 0.5) / v.zoom + v.center_x;
    const double y = double{v.height} * (0.5 - double{py} / pixel_height) / v.zoom + v.center_y;
    return {static_cast<float>(x), static_cast<float>(y)};
}

Point view_to_pixel(const ViewParams& v, float x, float y, std::uint32_t pixel_width, std::uint32_t pixel_height) {
    // The inverse of pixel_to_view, computed in double and narrowed to float only at the end.
    const double px = pixel_width * ((double{x} - v.center_x) * v.zoom / v.width + 0.5);
    const double py = pixel_height * (1.0 - ((double{y} - v.center_y) * v.zoom / v.height + 0.5));
    return {static_cast<float>(px), static_cast<float>(py)};
}

Result<shapes::Pieces> view_pieces(const ViewParams& v) {
    if (auto s = check_view(v); !s) return std::unexpected(s.error());
    // For example, width 4, zoom 2 and center_x 1 show x from 0 to 2.
    const float half_w = v.width / v.zoom * 0.5f, half_h = v.height / v.zoom * 0.5f;
    const float xlo = v.center_x - half_w, xhi = v.center_x + half_w;
    const float ylo = v.center_y - half_h, yhi = v.center_y + half_h;
    if (auto s = check_step_count(xlo, xhi, v.x_step, "CoordinateScene.x_step", "grid lines"); !s) {
        return std::unexpected(s.error());
    }
    if (auto s = check_step_count(ylo, yhi, v.y_step, "CoordinateScene.y_step", "grid lines"); !s) {
        return std::unexpected(s.error());
    }
    // Grid values start at the first step multiple inside the view; the 1e-6 pad keeps a line on
    // the far edge.
    const float x_first = std::ceil(xlo / v.x_step) * v.x_step, x_last = xhi + 1e-6f;
    const float y_first = std::ceil(ylo / v.y_step) * v.y_step, y_last = yhi + 1e-6f;
    if (auto s = check_step_advances(x_first, x_last, v.x_step, "CoordinateScene.x_step", "x"); !s) {
        return std::unexpected(s.error());
    }
    if (auto s = check_step_advances(y_first, y_last, v.y_step, "CoordinateScene.y_step", "y"); !s) {
        return std::unexpected(s.error());
    }
    // World corners of the visible rectangle; every grid line runs from one edge to the other.
    const Point low = view_to_world(v, xlo, ylo), high = view_to_world(v, xhi, yhi);
    shapes::Pieces pieces;
    auto add_line = [&](float value, float x1, float y1, float x2, float y2) {
        // A value within 1e-6 of zero is an axis and takes the axis thickness and colour. The
        // return value tells the caller to add a label only for non-axis lines when labels are
        // shown.
        const bool axis = std::fabs(value) < 1e-6f;
        pieces.push_back(prim::Line{x1, y1, x2, y2, axis ? v.axis_thickness : v.thickness,
                                    axis ? v.axis_color : v.grid_color});
        return !axis && v.show_labels;
    };
    for (float x = x_first; x <= x_last; x += v.x_step) {
        const float X = view_to_world(v, x, 0.0f).x;
        if (add_line(x, X, low.y, X, high.y)) {
            // x labels sit 0.8 label heights below the bottom edge, and y labels the same distance
            // left of the left edge.
            pieces.push_back(centred_text(X, low.y - 0.8f * v.label_size, v.label_size, v.label_color, view_label(x)));
        }
    }
    for (float y = y_first; y <= y_last; y += v.y_step) {
        const float Y = view_to_world(v, 0.0f, y).y;
        if (add_line(y, low.x, Y, high.x, Y)) {
            pieces.push_back(centred_text(low.x - 0.8f * v.label_size, Y, v.label_size, v.label_color, view_label(y)));
        }
    }
    return pieces;
}

}  // namespace korvel
