/*
 * Projects sphere and torus surfaces into wire segments. Each builder clamps its step counts and
 * passes grid_wireframe a lambda that maps grid indices to a 3-D surface point. grid_wireframe
 * projects those points through the camera. For each grid cell it emits an edge to the next index
 * along each angle, dropping the edge when either end does not project. check_wire_edges measures
 * the same 2 x nu x nv edge count against the allocation check.
 */
#include "engine/wireframe.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/allocation.hpp"

namespace korvel {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;

struct Vec3 {
    float x, y, z;
};

// Walks the grid of a surface point function `at(i, j)` (i < nu, j < nv) in emission order.
template <class PointAt>
std::vector<WireSegment> grid_wireframe(std::uint32_t nu, std::uint32_t nv, const Camera& camera, const Color& color,
                                        float thickness, PointAt at) {
    const Projection projection = projection_of(camera);
    // Projection happens on every call, so one grid point can be projected up to three times: as a
    // cell's start and as a neighbour of two other cells.
    const auto projected = [&](std::uint32_t i, std::uint32_t j) {
        const Vec3 v = at(i, j);
        return project(projection, v.x, v.y, v.z);
    };
    std::vector<WireSegment> segments;
    // Counted in size_t so 2 x nu x nv cannot wrap in u32. Dropped edges only leave the vector
    // shorter.
    segments.reserve(2 * static_cast<std::size_t>(nu) * nv);
    const auto emit = [&](const std::optional<Point>& a, const std::optional<Point>& b) {
        // An edge with an end that does not project is dropped whole, not clipped.
        if (a && b) segments.push_back({color, a->x, a->y, b->x, b->y, thickness});
    };
    for (std::uint32_t i = 0; i < nu; ++i) {
        for (std::uint32_t j = 0; j < nv; ++j) {
            const std::optional<Point> a = projected(i, j);
            // Indices reach nu and nv, one past the last cell. There the fraction is 1, which
            // closes each ring at a full turn.
            emit(a, projected(i + 1, j));
            emit(a, projected(i, j + 1));
        }
    }
    return segments;
}

float fraction_of(std::uint32_t k, std::uint32_t n) { return static_cast<float>(k) / static_cast<float>(n); }

}  // namespace

Status check_wire_edges(std::string_view field, std::uint32_t nu, std::uint32_t nv) {
    // Computed in double so the product of the two u32 counts cannot overflow before the check.
    return check_allocation(field, 2.0 * nu * nv, kWireEdgeBytes);
}

std::vector<WireSegment> sphere_wireframe(const prim::SphereSurface& s, const Camera& camera) {
    // With u_steps 2 and v_steps 8, nu is 3 and nv is 8, giving 48 edges before dropped edges are
    // removed.
    const std::uint32_t nu = std::max(s.u_steps, 3u);
    const std::uint32_t nv = std::max(s.v_steps, 3u);
    const float r = s.radius;
    return grid_wireframe(nu, nv, camera, s.color, s.thickness, [&](std::uint32_t i, std::uint32_t j) {
        const float theta = fraction_of(i, nu) * kTwoPi;
        // phi runs from -pi/2 at j 0 to +pi/2 at j nv, pole to pole along y, so only theta wraps
        // round.
        const float phi = fraction_of(j, nv) * kPi - kPi / 2.0f;
        return Vec3{r * std::cos(phi) * std::cos(theta), r * std::sin(phi), r * std::cos(phi) * std::sin(theta)};
    });
}

std::vector<WireSegment> torus_wireframe(const prim::TorusSurface& t, const Camera& camera) {
    const std::uint32_t nu = std::max(t.major_segments, 3u);
    const std::uint32_t nv = std::max(t.minor_segments, 3u);
    const float big_r = t.major_radius;
    const float r = t.minor_radius;
    return grid_wireframe(nu, nv, camera, t.color, t.thickness, [&](std::uint32_t i, std::uint32_t j) {
        const float u = fraction_of(i, nu) * kTwoPi;
        const float v = fraction_of(j, nv) * kTwoPi;
        // The tube point's distance from the torus axis, which is y.
        const float ring = big_r + r * std::cos(v);
        return Vec3{ring * std::cos(u), r * std::sin(v), ring * std::sin(u)};
    });
}

}  // namespace korvel
