#pragma once
// Sphere and torus wireframes: grid edges on the surface projected through a camera.
#include <vector>

#include "engine/camera.hpp"
#include "engine/color.hpp"
#include "engine/shape_record.hpp"

namespace korvel {

// One projected edge, in scene units.
struct WireSegment {
    Color color;
    float x1, y1, x2, y2;
    float thickness;
};

// For each grid cell (outer index round the axis, inner index along the other angle): the
// edge along the first angle, then the edge along the second, each only when both ends are
// visible. Step counts below 3 draw as 3.
std::vector<WireSegment> sphere_wireframe(const prim::SphereSurface& sphere, const Camera& camera);
std::vector<WireSegment> torus_wireframe(const prim::TorusSurface& torus, const Camera& camera);

}  // namespace korvel
