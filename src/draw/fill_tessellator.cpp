#include "draw/fill_tessellator.hpp"

#include <GL/glu.h>

#include <algorithm>
#include <deque>
#include <limits>
#include <memory>
#include <span>

#include "draw/mesh_vertex.hpp"

namespace korvel {
namespace {

constexpr std::uint32_t kUnassigned = std::numeric_limits<std::uint32_t>::max();
// The largest vertex count that u32 indices can address next to the kUnassigned marker.
constexpr std::size_t kMaxVertices = kUnassigned - 1;

struct TessVertex {
    GLdouble xyz[3];
    std::uint32_t index = kUnassigned;  // position in the output mesh, once emitted
};

// One tessellator and its vertex store per thread, reused by every fill on it.
struct FillScratch {
    std::unique_ptr<GLUtesselator, decltype(&gluDeleteTess)> tess{nullptr, &gluDeleteTess};
    // The tessellator keeps pointers to these until the polygon ends, so they must not move.
    std::deque<TessVertex> vertices;
};

struct FillRun {
    FillScratch& scratch;
    Mesh& mesh;
    const Color& color;
    bool failed = false;
};

void GLAPIENTRY on_begin(GLenum, void*) {}  // always GL_TRIANGLES once an edge-flag callback is set
void GLAPIENTRY on_edge_flag(GLboolean, void*) {}

void GLAPIENTRY on_vertex(void* vertex_data, void* run_data) {
    auto& run = *static_cast<FillRun*>(run_data);
    auto& v = *static_cast<TessVertex*>(vertex_data);
    if (run.failed) return;
    if (v.index == kUnassigned) {
        if (run.mesh.vertices.size() >= kMaxVertices) {
            run.failed = true;
            return;
        }
        v.index = static_cast<std::uint32_t>(run.mesh.vertices.size());
        run.mesh.vertices.push_back(mesh_vertex({float(v.xyz[0]), float(v.xyz[1])}, run.color));
    }
    run.mesh.indices.push_back(v.index);
}

// The four source vertices and weights may be null; the colour is uniform, so they are not needed.
void GLAPIENTRY on_combine(GLdouble xyz[3], void*[4], GLfloat[4], void** out, void* run_data) {
    auto& run = *static_cast<FillRun*>(run_data);
    run.scratch.vertices.push_back({{xyz[0], xyz[1], 0.0}});
    *out = &run.scratch.vertices.back();
}

void GLAPIENTRY on_error(GLenum, void* run_data) { static_cast<FillRun*>(run_data)->failed = true; }

template <class F>
void set_callback(GLUtesselator* tess, GLenum which, F* callback) {
    gluTessCallback(tess, which, reinterpret_cast<_GLUfuncptr>(callback));
}

FillScratch& thread_scratch() {
    thread_local FillScratch scratch = [] {
        FillScratch s;
        s.tess.reset(gluNewTess());
        if (GLUtesselator* t = s.tess.get()) {
            set_callback(t, GLU_TESS_BEGIN_DATA, on_begin);
            set_callback(t, GLU_TESS_EDGE_FLAG_DATA, on_edge_flag);
            set_callback(t, GLU_TESS_VERTEX_DATA, on_vertex);
            set_callback(t, GLU_TESS_COMBINE_DATA, on_combine);
            set_callback(t, GLU_TESS_ERROR_DATA, on_error);
            gluTessProperty(t, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
            gluTessNormal(t, 0.0, 0.0, 1.0);
        }
        return s;
    }();
    return scratch;
}

// Appends the fill of the contours to the run's mesh; false when the tessellator failed.
bool tessellate_group(const FlatPath& path, std::span<const std::uint32_t> contours, FillRun& run) {
    // Vertices of earlier groups are no longer referenced by the tessellator.
    run.scratch.vertices.clear();
    GLUtesselator* tess = run.scratch.tess.get();
    gluTessBeginPolygon(tess, &run);
    for (const std::uint32_t c : contours) {
        gluTessBeginContour(tess);
        for (Point p : path.contour_points(path.contours[c])) {
            TessVertex& v = run.scratch.vertices.emplace_back(TessVertex{{p.x, p.y, 0.0}});
            gluTessVertex(tess, v.xyz, &v);
        }
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    return !run.failed;
}

struct Bounds {
    float low[2] = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    float high[2] = {-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
};

Bounds contour_bounds(std::span<const Point> points) {
    Bounds b;
    for (const Point p : points) {
        b.low[0] = std::min(b.low[0], p.x);
        b.low[1] = std::min(b.low[1], p.y);
        b.high[0] = std::max(b.high[0], p.x);
        b.high[1] = std::max(b.high[1], p.y);
    }
    return b;
}

// Cuts `contours` where, ordered along `axis`, no contour before a gap reaches past it; the parts
// in the order they lie along the axis. One part when there is no gap.
std::vector<std::vector<std::uint32_t>> cut_along(std::vector<std::uint32_t> contours, const std::vector<Bounds>& bounds,
                                                  int axis) {
    std::ranges::sort(contours, {}, [&](std::uint32_t c) { return bounds[c].low[axis]; });
    std::vector<std::vector<std::uint32_t>> parts(1);
    float reach = -std::numeric_limits<float>::infinity();
    for (const std::uint32_t c : contours) {
        if (!parts.back().empty() && bounds[c].low[axis] > reach) parts.emplace_back();
        parts.back().push_back(c);
        reach = std::max(reach, bounds[c].high[axis]);
    }
    return parts;
}

}  // namespace

std::vector<std::vector<std::uint32_t>> separate_contour_groups(const FlatPath& path) {
    std::vector<Bounds> bounds;
    bounds.reserve(path.contours.size());
    for (const Contour& c : path.contours) bounds.push_back(contour_bounds(path.contour_points(c)));

    std::vector<std::uint32_t> all(path.contours.size());
    for (std::uint32_t c = 0; c < all.size(); ++c) all[c] = c;
    struct Pending {
        std::vector<std::uint32_t> contours;
        int axis;
        bool other_axis_tried;
    };
    std::vector<Pending> pending{{std::move(all), 0, false}};
    std::vector<std::vector<std::uint32_t>> groups;
    while (!pending.empty()) {
        Pending next = std::move(pending.back());
        pending.pop_back();
        std::vector<std::vector<std::uint32_t>> parts = cut_along(std::move(next.contours), bounds, next.axis);
        if (parts.size() > 1) {
            for (auto& part : parts) pending.push_back({std::move(part), 1 - next.axis, false});
        } else if (!next.other_axis_tried) {
            pending.push_back({std::move(parts.front()), 1 - next.axis, true});
        } else {
            std::ranges::sort(parts.front());
            groups.push_back(std::move(parts.front()));
        }
    }
    return groups;
}

Mesh tessellate_fill(const FlatPath& path, const Color& color, InterruptPoller* poller) {
    FillScratch& scratch = thread_scratch();
    if (!scratch.tess || path.points.empty()) return {};

    Mesh mesh;
    mesh.vertices.reserve(path.points.size() + 16);
    mesh.indices.reserve(3 * path.points.size());
    FillRun run{scratch, mesh, color};
    for (const std::vector<std::uint32_t>& group : separate_contour_groups(path)) {
        if (poller && poller->poll()) return {};
        if (!tessellate_group(path, group, run)) return {};
    }
    return mesh;
}

}  // namespace korvel
