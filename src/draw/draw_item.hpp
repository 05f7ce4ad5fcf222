#pragma once
// The renderer's per-frame input: coloured triangle meshes, text items and fractal items.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/color.hpp"

namespace korvel {

// 24 bytes, tightly packed: position at offset 0, straight-alpha colour at offset 8.
struct MeshVertex {
    float x, y;
    float r, g, b, a;
};
static_assert(sizeof(MeshVertex) == 24);

// How a mesh's indices are read: three per triangle, or, for renderers that rasterise outlines
// directly (see Renderer::fill_form), two per edge of closed contours filled with the even-odd
// rule.
enum class MeshForm : std::uint8_t { Triangles, FillEdges };

// Indices refer to this mesh's own vertices.
struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    MeshForm form = MeshForm::Triangles;
};

// A mesh in a draw list: immutable and shared, so a list that shows a kept mesh again (a still
// shape, frame after frame) costs a reference count, not a copy of its vertices.
class SharedMesh {
public:
    SharedMesh(Mesh mesh) : mesh_(std::make_shared<const Mesh>(std::move(mesh))) {}  // NOLINT: lists are built from meshes
    const Mesh& operator*() const { return *mesh_; }
    const Mesh* operator->() const { return mesh_.get(); }

private:
    std::shared_ptr<const Mesh> mesh_;
};

struct FractalItem {
    std::uint32_t kind;  // 0 Mandelbrot, 1 Julia
    float p0, p1;        // cx, cy (Mandelbrot) or c_re, c_im (Julia)
    float zoom;
    std::uint32_t max_iter;
    Color color_a, color_b;
    float alpha;
};

struct TextItem {
    std::string content;
    Color color;
    float x, y, size;     // scene units
    std::uint8_t anchor;  // see Anchor
};

// Tag order: 0 Fractal, 1 Mesh, 2 Text.
using DrawItem = std::variant<FractalItem, SharedMesh, TextItem>;
using DrawList = std::vector<DrawItem>;

}  // namespace korvel
