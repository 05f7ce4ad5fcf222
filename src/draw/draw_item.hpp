#pragma once
// The renderer's per-frame input: coloured triangle meshes, text items and fractal items.
#include <cstdint>
#include <string>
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
using DrawItem = std::variant<FractalItem, Mesh, TextItem>;
using DrawList = std::vector<DrawItem>;

}  // namespace korvel
