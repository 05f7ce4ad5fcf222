#pragma once
// Field checks of the primitives, run at construction and again at every use,
// since property setters store values unchecked.
#include <span>
#include <string_view>

#include "engine/color.hpp"
#include "engine/error.hpp"
#include "engine/shape_record.hpp"

namespace korvel {

Status check_finite(float value, std::string_view field);
Status check_positive(float value, std::string_view field);
Status check_unit_interval(float value, std::string_view field);
// Finite first ("{} must be finite"), then not negative ("{} must be >= 0"); -0.0 passes.
Status check_non_negative(float value, std::string_view field);

// "{prefix}.r" .. "{prefix}.a" each in [0, 1].
Status check_color(const Color& color, std::string_view prefix = "Color");
// Whether a line between these points passes the distance check below.
bool has_length(Point start, Point end);
// "{prefix}.x1" .. "{prefix}.y2" finite, then the distance must exceed 1e-6.
Status check_end_points(std::string_view prefix, float x1, float y1, float x2, float y2);

Status check_circle(const prim::Circle& c);
Status check_dot(float cx, float cy, float radius);
Status check_rectangle(const prim::Rectangle& r);
Status check_square(float cx, float cy, float side_length);
Status check_line(const prim::Line& l);
Status check_polygon(std::span<const Point> points);
Status check_mandelbrot(const prim::Mandelbrot& m);
Status check_julia(const prim::Julia& j);
// The anchor and size of Text, Tex and Svg: "{class}.cx", "{class}.cy" finite, "{class}.size" > 0.
Status check_text_anchor(std::string_view cls, float cx, float cy, float size);
// Construction of a StrokedPath from points: thickness, count, then each point.
Status check_stroked_points(std::span<const Point> points, float thickness);
// A StrokedPath's commands at extraction.
Status check_stroked_path(const prim::StrokedPath& path);
// The surfaces' radii, step counts and thickness, in that order.
Status check_sphere(const prim::SphereSurface& sphere);
Status check_torus(const prim::TorusSurface& torus);

}  // namespace korvel
