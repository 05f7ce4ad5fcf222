#pragma once
// Sphere and torus wireframes: grid edges on the surface projected through a camera.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/camera.hpp"
#include "engine/color.hpp"
#include "engine/error.hpp"
#include "engine/shape_record.hpp"

namespace korvel {

// One projected edge, in scene units.
struct WireSegment {
    Color color;
    float x1, y1, x2, y2;
    float thickness;
};

// What one edge costs at least: the segment and the quad of four coloured vertices it is drawn as.
inline constexpr std::uint64_t kWireEdgeBytes =
    sizeof(WireSegment) + 4 * 6 * sizeof(float) + 6 * sizeof(std::uint32_t);

// MemoryError (naming `field`) when the 2 x nu x nv edges of a wireframe cannot be held.
Status check_wire_edges(std::string_view field, std::uint32_t nu, std::uint32_t nv);

// For each grid cell (outer index round the axis, inner index along the other angle): the
// edge along the first angle, then the edge along the second, each only when both ends are
// visible. Step counts below 3 draw as 3.
std::vector<WireSegment> sphere_wireframe(const prim::SphereSurface& sphere, const Camera& camera);
std::vector<WireSegment> torus_wireframe(const prim::TorusSurface& torus, const Camera& camera);

}  // namespace korvel
