#include "text/glyph_coverage.hpp"

#include FT_OUTLINE_H

#include <cmath>

namespace korvel::text {
namespace {

// 26.6 fixed point, the rasteriser's input.
FT_Pos fixed_26_6(double pixels) { return static_cast<FT_Pos>(std::llround(pixels * 64.0)); }

}  // namespace

std::vector<std::uint8_t> outline_coverage(FT_Library library, const GlyphOutline& outline, double scale,
                                           double origin_x, double baseline_y, const PixelBox& box) {
    const auto width = static_cast<unsigned>(box.width());
    const auto height = static_cast<unsigned>(box.height());
    std::vector<std::uint8_t> coverage(std::size_t{width} * height, 0);

    // The rasteriser's y grows upwards from the box's bottom edge, and it writes the top row first.
    const double left = origin_x - static_cast<double>(box.left);
    const double bottom = static_cast<double>(box.bottom) - baseline_y;
    std::vector<FT_Vector> points(outline.points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        points[i].x = fixed_26_6(left + outline.points[i].x * scale);
        points[i].y = fixed_26_6(bottom + outline.points[i].y * scale);
    }
    FT_Outline scaled{};
    scaled.n_points = static_cast<decltype(scaled.n_points)>(points.size());
    scaled.points = points.data();
    scaled.tags = const_cast<decltype(scaled.tags)>(outline.tags.data());
    scaled.n_contours = static_cast<decltype(scaled.n_contours)>(outline.contour_ends.size());
    scaled.contours = const_cast<decltype(scaled.contours)>(outline.contour_ends.data());
    scaled.flags = FT_OUTLINE_NONE;  // |accumulated area| capped at full, not the even-odd rule

    FT_Bitmap target{};
    target.rows = height;
    target.width = width;
    target.pitch = static_cast<int>(width);
    target.buffer = coverage.data();
    target.num_grays = 256;
    target.pixel_mode = FT_PIXEL_MODE_GRAY;
    // A glyph the rasteriser rejects (coordinates beyond its range) stays uncovered: text never
    // fails a frame.
    (void)FT_Outline_Get_Bitmap(library, &scaled, &target);
    return coverage;
}

}  // namespace korvel::text
