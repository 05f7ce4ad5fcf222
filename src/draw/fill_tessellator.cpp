#include "draw/fill_tessellator.hpp"

#include <GL/glu.h>

#include <deque>
#include <limits>
#include <memory>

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

}  // namespace

Mesh tessellate_fill(const FlatPath& path, const Color& color) {
    FillScratch& scratch = thread_scratch();
    if (!scratch.tess || path.points.empty()) return {};

    Mesh mesh;
    mesh.vertices.reserve(path.points.size() + 16);
    mesh.indices.reserve(3 * path.points.size());
    FillRun run{scratch, mesh, color};
    scratch.vertices.clear();

    GLUtesselator* tess = scratch.tess.get();
    gluTessBeginPolygon(tess, &run);
    for (const Contour& contour : path.contours) {
        gluTessBeginContour(tess);
        for (Point p : path.contour_points(contour)) {
            TessVertex& v = scratch.vertices.emplace_back(TessVertex{{p.x, p.y, 0.0}});
            gluTessVertex(tess, v.xyz, &v);
        }
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);

    if (run.failed) return {};
    return mesh;
}

}  // namespace korvel
