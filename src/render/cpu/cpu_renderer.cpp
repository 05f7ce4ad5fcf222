// The CPU backend of the renderer contract, for machines without a GPU: every mesh becomes one
// exact-area coverage mask, blended in linear light with straight alpha and encoded to sRGB
// through a table. The frame is cut into bands of rows that the cores take in turn.
#include "render/cpu/cpu_renderer.hpp"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <thread>
#include <variant>

#include "engine/overloaded.hpp"
#include "render/cpu/area_coverage.hpp"
#include "render/cpu/band_canvas.hpp"
#include "render/cpu/fractal_layer.hpp"
#include "render/cpu/mesh_outline.hpp"
#include "render/cpu/text_layer.hpp"
#include "render/size_rules.hpp"
#include "text/font.hpp"

namespace korvel {
namespace cpu {
namespace {

constexpr int kBandRows = 16;

// Below this a blend changes no pixel by a measurable amount (an sRGB byte step is >= 1.2e-4).
constexpr float kNegligibleAlpha = 1e-6f;

// The opacity of `coverage` layers of a colour with alpha `alpha`: triangles of one mesh that
// overlap blend once each, as on the GPU; a fractional layer at the outline blends partly.
inline float coverage_alpha(float coverage, float alpha) {
    if (coverage <= 1.0f + 1e-5f) return std::min(coverage, 1.0f) * alpha;
    const float whole = std::floor(coverage);
    return 1.0f - std::pow(1.0f - alpha, whole) * (1.0f - alpha * (coverage - whole));
}

using Layer = std::variant<MeshOutline, TextLayer, const FractalItem*>;

// What one thread composes bands with.
struct BandWorker {
    BandCanvas canvas;
    std::vector<float> cells;  // kBandRows rows of width + 2 coverage cells, zero between meshes
};

void draw_mesh(const MeshOutline& outline, std::span<const PixelEdge> edges, BandWorker& worker, int width) {
    BandCanvas& canvas = worker.canvas;
    const int top = std::max(outline.top, canvas.top());
    const int bottom = std::min(outline.bottom, canvas.top() + canvas.rows());
    if (top >= bottom) return;
    const std::size_t stride = static_cast<std::size_t>(width) + 2;
    for (const PixelEdge& edge : edges.subspan(outline.first_edge, outline.edge_count)) {
        if (edge.y1 > static_cast<float>(top) && edge.y0 < static_cast<float>(bottom)) {
            accumulate_edge(edge, worker.cells.data(), stride, top, bottom);
        }
    }
    const Linear source{outline.color.r, outline.color.g, outline.color.b, 1.0f};
    const float alpha = outline.color.a;
    const StoredPrecision stored;
    const Linear opaque = stored(source);  // what full coverage of an opaque colour leaves
    const int last_pixel = std::min(outline.right, width - 1);
    for (int row = top; row < bottom; ++row) {
        float* cells = worker.cells.data() + static_cast<std::size_t>(row - top) * stride;
        Linear* pixels = canvas.row_to_draw(row, outline.left, last_pixel + 1);
        float sum = 0.0f;
        for (int x = outline.left; x <= last_pixel; ++x) {
            sum += cells[x];
            cells[x] = 0.0f;
            const float a = coverage_alpha(std::fabs(sum), alpha);
            if (a >= 1.0f) {
                pixels[x] = opaque;
            } else if (a > kNegligibleAlpha) {
                pixels[x] = stored(source * a + pixels[x] * (1.0f - a));
            }
        }
        std::fill(cells + last_pixel + 1, cells + outline.right + 1, 0.0f);
    }
}

class CpuRenderer final : public Renderer {
public:
    CpuRenderer(std::uint32_t width, std::uint32_t height)
        : mapping_(PixelMapping::of(width, height)), font_(text::Font::embedded()) {
        const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
        for (unsigned i = 0; i < threads; ++i) {
            workers_.push_back({BandCanvas(width, kBandRows), std::vector<float>((width + 2) * std::size_t{kBandRows})});
        }
    }

    std::uint32_t width() const override { return mapping_.width; }
    std::uint32_t height() const override { return mapping_.height; }

    RenderStatus render_frame(const Color& background, const DrawList& items, std::span<std::uint8_t> out,
                              const InterruptCheck&) override {
        assert(out.size() >= std::size_t{4} * mapping_.width * mapping_.height);
        prepare_layers(items);
        for (BandWorker& worker : workers_) worker.canvas.set_background(background);
        std::atomic<int> next_band{0};
        const auto compose = [&](BandWorker& worker) { compose_bands(worker, next_band, out); };
        {
            std::vector<std::jthread> helpers;
            for (std::size_t i = 1; i < workers_.size(); ++i) helpers.emplace_back(compose, std::ref(workers_[i]));
            compose(workers_[0]);
        }
        return {};
    }

private:
    void prepare_layers(const DrawList& items) {
        layers_.clear();
        edges_.clear();
        for (const DrawItem& item : items) {
            std::visit(Overloaded{
                           [&](const Mesh& mesh) {
                               if (auto outline = outline_mesh(mesh, mapping_, edges_, scratch_)) {
                                   layers_.emplace_back(*outline);
                               }
                           },
                           [&](const TextItem& text) {
                               if (auto layer = prepare_text_layer(font_, text, mapping_)) {
                                   layers_.emplace_back(std::move(*layer));
                               }
                           },
                           [&](const FractalItem& fractal) { layers_.emplace_back(&fractal); },
                       },
                       item);
        }
    }

    void compose_bands(BandWorker& worker, std::atomic<int>& next_band, std::span<std::uint8_t> out) {
        const int height = static_cast<int>(mapping_.height);
        const std::size_t row_bytes = std::size_t{4} * mapping_.width;
        for (int band = next_band++; band * kBandRows < height; band = next_band++) {
            const int top = band * kBandRows;
            const int rows = std::min(kBandRows, height - top);
            worker.canvas.begin(top, rows);
            for (const Layer& layer : layers_) {
                std::visit(Overloaded{
                               [&](const MeshOutline& outline) {
                                   draw_mesh(outline, edges_, worker, static_cast<int>(mapping_.width));
                               },
                               [&](const TextLayer& text) { draw_text_layer(text, worker.canvas, mapping_); },
                               [&](const FractalItem* fractal) {
                                   draw_fractal_layer(*fractal, worker.canvas, mapping_);
                               },
                           },
                           layer);
            }
            worker.canvas.encode(out.subspan(row_bytes * top, row_bytes * rows), srgb_table());
        }
    }

    PixelMapping mapping_;
    text::Font font_;
    std::vector<BandWorker> workers_;
    OutlineScratch scratch_;
    std::vector<PixelEdge> edges_;
    std::vector<Layer> layers_;
};

}  // namespace
}  // namespace cpu

RenderResult<std::unique_ptr<Renderer>> create_cpu_renderer(std::uint32_t width, std::uint32_t height) {
    if (auto s = check_requested_size(width, height); !s) return std::unexpected(s.error());
    // The same largest size as on a GPU with the default limits, so a scene renders on both or neither.
    if (auto s = check_targets_fit(width, height, kDefaultMaxTextureSide); !s) return std::unexpected(s.error());
    return std::make_unique<cpu::CpuRenderer>(width, height);
}

}  // namespace korvel
