/*
 * Declares the Python classes that sit directly on engine records: the circle, rectangle, line,
 * polygon and dot, the Mandelbrot and Julia fractals, the 3D camera, and the sphere and torus
 * wireframes. Each declare call takes the class name, a summary, a docstring, a check function,
 * the extra members listed for the stub, then one field declaration per record member. Only the
 * five plain primitives call .based_on(kLayoutBase). The two fractal classes share their zoom,
 * iteration, colour and alpha fields through the fractal_fields templates.
 */
#pragma once
// The Python classes over the engine's own records: the plain primitives, the fractals, the 3D
// camera and the wireframe surfaces. Every field is assignable; the checks run again when the
// object is used.
#include "engine/camera.hpp"
#include "engine/checks.hpp"
#include "engine/shape_record.hpp"
#include "shapes/declaration.hpp"
#include "shapes/piece.hpp"

namespace korvel::shapes {

// The primitives carry the prelude's layout methods.
inline constexpr const char* kLayoutBase = "_Layout";

// Every field is required, and the docstring lines state the rule each field must meet. No extra
// members are listed, so the empty std::array<Member, 0> is passed.
inline constexpr auto kCircle =
    declare<prim::Circle>("Circle", "A filled circle.",
                          "A filled circle centred on (x, y).\n\n"
                          "x, y: the centre, in world units.\n"
                          "radius: a finite value > 0, in world units.\n"
                          "color: the fill Color.",
                          &check_circle, std::array<Member, 0>{},
                          required("x", &prim::Circle::x, "The x of the centre, in world units.").writable(),
                          required("y", &prim::Circle::y, "The y of the centre, in world units.").writable(),
                          required("radius", &prim::Circle::radius, "The radius, in world units.").writable(),
                          required("color", &prim::Circle::color, "The fill colour.").writable())
        .based_on(kLayoutBase);

// The rectangle is placed by its centre (cx, cy), unlike Circle's x and y. width and height must
// both be finite and above zero.
inline constexpr auto kRectangle =
    declare<prim::Rectangle>("Rectangle", "A filled axis-aligned rectangle.",
                             "A filled rectangle centred on (cx, cy).\n\n"
                             "cx, cy: the centre, in world units.\n"
                             "width, height: finite values > 0, in world units.\n"
                             "color: the fill Color.",
                             &check_rectangle, std::array<Member, 0>{},
                             required("cx", &prim::Rectangle::cx, "The x of the centre, in world units.").writable(),
                             required("cy", &prim::Rectangle::cy, "The y of the centre, in world units.").writable(),
                             required("width", &prim::Rectangle::width, "The width, in world units.").writable(),
                             required("height", &prim::Rectangle::height, "The height, in world units.").writable(),
                             required("color", &prim::Rectangle::color, "The fill colour.").writable())
        .based_on(kLayoutBase);

// This is the only primitive here with extra members. The others pass an empty std::array<Member,
// 0>, whose element type must be spelled out because an empty braced list gives std::array nothing
// to deduce from.
inline constexpr auto kLine =
    declare<prim::Line>("Line", "A straight line with round caps.",
                        "A line from (x1, y1) to (x2, y2).\n\n"
                        "x1, y1, x2, y2: the end points, in world units.\n"
                        "thickness: the stroke width, a finite value > 0 in world units.\n"
                        "color: the stroke Color.",
                        &check_line,
                        // Added by the prelude; listed for the stub.
                        std::array{Member{"get_start", "(self) -> _Point", "The start point (x1, y1)."},
                                   Member{"get_end", "(self) -> _Point", "The end point (x2, y2)."},
                                   Member{"get_length", "(self) -> float",
                                          "The distance from the start to the end, in world units."}},
                        required("x1", &prim::Line::x1, "The x of the start, in world units.").writable(),
                        required("y1", &prim::Line::y1, "The y of the start, in world units.").writable(),
                        required("x2", &prim::Line::x2, "The x of the end, in world units.").writable(),
                        required("y2", &prim::Line::y2, "The y of the end, in world units.").writable(),
                        required("thickness", &prim::Line::thickness, "The stroke width, in world units.").writable(),
                        required("color", &prim::Line::color, "The stroke colour.").writable())
        .based_on(kLayoutBase);

// The unary + turns the captureless lambda into a plain function pointer, the form the other
// declarations pass. It hands check_polygon only the points, so the colour is not part of that
// check.
inline constexpr auto kPolygon =
    declare<prim::Polygon>("Polygon", "A filled polygon (even-odd rule).",
                           "A polygon through the (x, y) vertices.\n\n"
                           "points: at least three (x, y) pairs, in world units; the outline closes by itself.\n"
                           "color: the fill Color.",
                           +[](const prim::Polygon& p) { return check_polygon(p.points); }, std::array<Member, 0>{},
                           required("points", &prim::Polygon::points,
                                    "The vertices as a list of (x, y) tuples, in world units.")
                               .writable(),
                           required("color", &prim::Polygon::color, "The fill colour.").writable())
        .based_on(kLayoutBase);

// A Dot keeps its own field names (cx, cy) and becomes a circle record when extracted.
inline constexpr auto kDot =
    declare<Dot>("Dot", "A small filled circle.",
                 "A dot centred on (cx, cy); white when color is None.\n\n"
                 "cx, cy: the centre, in world units.\n"
                 "color: the fill Color (default None: white).\n"
                 "radius: in world units (default 0.04).",
                 +[](const Dot& d) { return check_dot(d.cx, d.cy, d.radius); }, std::array<Member, 0>{},
                 required("cx", &Dot::cx, "The x of the centre, in world units.").writable(),
                 required("cy", &Dot::cy, "The y of the centre, in world units.").writable(),
                 none_default("color", &Dot::color, "The fill colour.").writable(),
                 with_default("radius", &Dot::radius, 0.04, "The radius, in world units.").writable())
        .based_on(kLayoutBase);

namespace fractal_fields {
// Each template reads the member of the same name from F, so it serves both prim::Mandelbrot and
// prim::Julia. Because the frame's height spans 2 / zoom, zoom 1 shows 2 units top to bottom and
// zoom 4 shows 0.5.
template <class F>
constexpr auto zoom = required("zoom", &F::zoom, "Magnification: the frame's height spans 2 / zoom.").writable();
template <class F>
constexpr auto max_iter = required("max_iter", &F::max_iter, "Iterations before a point counts as inside.").writable();
// color_a and color_b are the two ends of the escape shading: an immediate escape takes color_a,
// and later escapes approach color_b.
template <class F>
constexpr auto color_a = required("color_a", &F::color_a, "Colour of points that escape at once.").writable();
template <class F>
constexpr auto color_b = required("color_b", &F::color_b, "Colour approached by points that escape late.").writable();
template <class F>
constexpr auto alpha = required("alpha", &F::alpha, "Opacity of the whole image, in [0, 1].").writable();
}  // namespace fractal_fields

// The summary and the docstring are the same text. Here cx and cy are coordinates in the complex
// plane, not scene units, and check_mandelbrot validates the record.
inline constexpr auto kMandelbrot = declare<prim::Mandelbrot>(
    "Mandelbrot", "The Mandelbrot set over the whole frame, centred on (cx, cy); the frame's height spans 2 / zoom.",
    "The Mandelbrot set over the whole frame, centred on (cx, cy); the frame's height spans 2 / zoom.",
    &check_mandelbrot, std::array<Member, 0>{},
    required("cx", &prim::Mandelbrot::cx, "Real part at the frame's centre.").writable(),
    required("cy", &prim::Mandelbrot::cy, "Imaginary part at the frame's centre.").writable(),
    fractal_fields::zoom<prim::Mandelbrot>, fractal_fields::max_iter<prim::Mandelbrot>,
    fractal_fields::color_a<prim::Mandelbrot>, fractal_fields::color_b<prim::Mandelbrot>,
    fractal_fields::alpha<prim::Mandelbrot>);

inline constexpr auto kJulia = declare<prim::Julia>(
    "Julia",
    "The Julia set of c = c_re + i c_im over the whole frame, centred on 0; the frame's height spans 2 / zoom.",
    "The Julia set of c = c_re + i c_im over the whole frame, centred on 0; the frame's height spans 2 / zoom.",
    &check_julia, std::array<Member, 0>{}, required("c_re", &prim::Julia::c_re, "Real part of c.").writable(),
    required("c_im", &prim::Julia::c_im, "Imaginary part of c.").writable(), fractal_fields::zoom<prim::Julia>,
    fractal_fields::max_iter<prim::Julia>, fractal_fields::color_a<prim::Julia>, fractal_fields::color_b<prim::Julia>,
    fractal_fields::alpha<prim::Julia>);

// The defaults are the engine's default camera (a test holds them equal).
inline constexpr auto kThreeDCamera = declare<Camera>(
    "ThreeDCamera", "The view through which 3D surfaces are projected onto the scene.",
    "Yaw about the vertical axis and pitch about the horizontal one (radians), the distance to the origin, the "
    "perspective factor and the final scale.",
    &check_camera, std::array<Member, 0>{},
    with_default("yaw", &Camera::yaw, 0.7, "Rotation about the vertical axis (radians).").writable(),
    with_default("pitch", &Camera::pitch, 0.6, "Rotation about the horizontal axis (radians).").writable(),
    with_default("distance", &Camera::distance, 3.0, "Distance from the eye to the origin.").writable(),
    with_default("focal_length", &Camera::focal_length, 1.6, "Perspective factor.").writable(),
    with_default("scale", &Camera::scale, 1.0, "Scale of the projected picture.").writable());

// radius and color are required. u_steps defaults to 12 meridians, v_steps to 8 latitude bands,
// and thickness to 0.01 world units. The sphere is projected through the scene's camera, which
// kThreeDCamera declares.
inline constexpr auto kSphereSurface = declare<prim::SphereSurface>(
    "SphereSurface", "A wireframe sphere centred on the origin.",
    "u_steps meridians and v_steps latitude bands, drawn through the scene's camera.", &check_sphere,
    std::array<Member, 0>{}, required("radius", &prim::SphereSurface::radius, "Radius (world units).").writable(),
    required("color", &prim::SphereSurface::color, "Line colour.").writable(),
    with_default("u_steps", &prim::SphereSurface::u_steps, 12, "Number of meridians.").writable(),
    with_default("v_steps", &prim::SphereSurface::v_steps, 8, "Number of latitude bands.").writable(),
    with_default("thickness", &prim::SphereSurface::thickness, 0.01, "Line width (world units).").writable());

// major_radius sets the ring and minor_radius sets the tube. The segments default to 20 around the
// ring and 12 around the tube, and thickness defaults to 0.008 world units. check_torus decides
// which radius pairs are accepted.
inline constexpr auto kTorusSurface = declare<prim::TorusSurface>(
    "TorusSurface", "A wireframe torus round the vertical axis through the origin.",
    "A ring of major_radius with a tube of minor_radius, drawn through the scene's camera.", &check_torus,
    std::array<Member, 0>{},
    required("major_radius", &prim::TorusSurface::major_radius, "Radius of the ring (world units).").writable(),
    required("minor_radius", &prim::TorusSurface::minor_radius, "Radius of the tube (world units).").writable(),
    required("color", &prim::TorusSurface::color, "Line colour.").writable(),
    with_default("major_segments", &prim::TorusSurface::major_segments, 20, "Segments around the ring.").writable(),
    with_default("minor_segments", &prim::TorusSurface::minor_segments, 12, "Segments around the tube.").writable(),
    with_default("thickness", &prim::TorusSurface::thickness, 0.008, "Line width (world units).").writable());

}  // namespace korvel::shapes
