// The CPU backend of the renderer contract, for machines without a GPU: every mesh becomes one
// exact-area coverage mask, blended in linear light with straight alpha and encoded to sRGB
// through a table. The frame is cut into bands of rows that the cores of a pool take in turn.
#include "render/cpu/cpu_renderer.hpp"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <variant>

#include "engine/overloaded.hpp"
#include "os/cores.hpp"
#include "render/cpu/area_coverage.hpp"
#include "render/cpu/band_canvas.hpp"
#include "render/cpu/band_pool.hpp"
#include "render/cpu/edge_buckets.hpp"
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

// The even-odd rule on a pixel's summed winding: odd whole windings cover it, even ones leave it
// empty, and a fractional part counts towards the nearer of the two.
inline float even_odd_coverage(float winding) {
    const float folded = winding - 2.0f * std::floor(winding * 0.5f);
    return folded > 1.0f ? 2.0f - folded : folded;
}

struct MeshLayer {
    MeshOutline outline;
    std::uint32_t buckets;  // its handle in the frame's EdgeBuckets
};

using Layer = std::variant<MeshLayer, const TextImage*, const FractalItem*>;

// What one thread composes bands with.
struct BandWorker {
    BandCanvas canvas;
    std::vector<float> cells;     // kBandRows rows of width + 2 coverage cells, zero between meshes
    std::vector<CellSpan> spans;  // per row of the band: the cells written, empty between meshes
    FractalScratch fractal;
};

// The edges of the frame's meshes and where each band finds them.
struct FrameEdges {
    std::vector<PixelEdge> edges;
    EdgeBuckets buckets{kBandRows};
};

void draw_mesh(const MeshLayer& mesh, const FrameEdges& frame, BandWorker& worker, int band, int width) {
    const MeshOutline& outline = mesh.outline;
    BandCanvas& canvas = worker.canvas;
    const int top = std::max(outline.top, canvas.top());
    const int bottom = std::min(outline.bottom, canvas.top() + canvas.rows());
    if (top >= bottom) return;
    const std::size_t stride = static_cast<std::size_t>(width) + 2;
    for (const std::uint32_t edge : frame.buckets.in_band(mesh.buckets, band)) {
        accumulate_edge(frame.edges[edge], worker.cells.data(), worker.spans.data(), stride, top, bottom);
    }
    const Linear source{outline.color.r, outline.color.g, outline.color.b, 1.0f};
    const float alpha = outline.color.a;
    const PixelCodec codec;
    const StoredPixel opaque = codec.store(source);  // what full coverage of an opaque colour leaves
    for (int row = top; row < bottom; ++row) {
        CellSpan& span = worker.spans[row - top];
        if (span.empty()) continue;
        float* cells = worker.cells.data() + static_cast<std::size_t>(row - top) * stride;
        // Only the written cells change the running sum; before them it is zero, after them back to zero.
        const int last_pixel = std::min(span.last, width - 1);
        if (span.first <= last_pixel) {
            StoredPixel* pixels = canvas.row(row);
            float sum = 0.0f;
            for (int x = span.first; x <= last_pixel; ++x) {
                sum += cells[x];
                cells[x] = 0.0f;
                const float a = outline.even_odd ? even_odd_coverage(std::fabs(sum)) * alpha
                                                 : coverage_alpha(std::fabs(sum), alpha);
                if (a >= 1.0f) {
                    pixels[x] = opaque;
                } else if (a > kNegligibleAlpha) {
                    pixels[x] = codec.store(source * a + codec.load(pixels[x]) * (1.0f - a));
                }
            }
        }
        std::fill(cells + std::max(span.first, last_pixel + 1), cells + span.last + 1, 0.0f);
        span = {};
    }
}

class CpuRenderer final : public Renderer {
public:
    CpuRenderer(std::uint32_t width, std::uint32_t height)
        : mapping_(PixelMapping::of(width, height)), font_(text::Font::embedded()),
          pool_(std::clamp(available_cores(), 1u, 8u)) {
        for (unsigned i = 0; i < pool_.threads(); ++i) {
            workers_.push_back({BandCanvas(width), std::vector<float>((width + 2) * std::size_t{kBandRows}),
                                std::vector<CellSpan>(kBandRows), FractalScratch(width)});
        }
    }

    std::uint32_t width() const override { return mapping_.width; }
    MeshForm fill_form() const override { return MeshForm::FillEdges; }
    std::uint32_t height() const override { return mapping_.height; }

    RenderStatus render_frame(const Color& background, const DrawList& items, std::span<std::uint8_t> out,
                              const InterruptCheck& interrupted) override {
        assert(out.size() >= std::size_t{4} * mapping_.width * mapping_.height);
        InterruptPoller poller(interrupted);
        prepare_layers(items, poller);
        if (text_.has_pending() && !poller.stop_requested()) {
            std::atomic<std::size_t> next_image{0};
            const BandPool::Work compute = [&](unsigned worker) {
                text_.compute_pending(next_image, StopQuery(poller, worker == 0));
            };
            pool_.run(compute, poller);
        }
        if (!poller.stop_requested()) {
            for (BandWorker& worker : workers_) worker.canvas.set_background(background);
            std::atomic<int> next_band{0};
            const BandPool::Work compose = [&](unsigned worker) {
                compose_bands(workers_[worker], next_band, out, StopQuery(poller, worker == 0));
            };
            pool_.run(compose, poller);
        }
        text_.end_frame();
        if (poller.stop_requested()) return std::unexpected(render_error::Interrupted{});
        return {};
    }

private:
    void prepare_layers(const DrawList& items, InterruptPoller& poller) {
        layers_.clear();
        frame_.edges.clear();
        frame_.buckets.clear();
        for (const DrawItem& item : items) {
            if (poller.poll()) return;
            std::visit(Overloaded{
                           [&](const SharedMesh& mesh) {
                               const auto outline = outline_mesh(*mesh, mapping_, frame_.edges, scratch_);
                               if (!outline) return;
                               const std::uint32_t buckets = frame_.buckets.add(
                                   std::span(frame_.edges).subspan(outline->first_edge, outline->edge_count),
                                   outline->first_edge, outline->top, outline->bottom);
                               layers_.emplace_back(MeshLayer{*outline, buckets});
                           },
                           [&](const TextItem& text) {
                               if (const TextImage* image = text_.prepare(font_, text, mapping_)) {
                                   layers_.emplace_back(image);
                               }
                           },
                           [&](const FractalItem& fractal) { layers_.emplace_back(&fractal); },
                       },
                       item);
        }
    }

    void compose_bands(BandWorker& worker, std::atomic<int>& next_band, std::span<std::uint8_t> out,
                       const StopQuery& stop) {
        const int height = static_cast<int>(mapping_.height);
        const int width = static_cast<int>(mapping_.width);
        const std::size_t row_bytes = std::size_t{4} * mapping_.width;
        for (int band = next_band++; band * kBandRows < height; band = next_band++) {
            const int top = band * kBandRows;
            const int rows = std::min(kBandRows, height - top);
            worker.canvas.begin(top, rows, out.subspan(row_bytes * top, row_bytes * rows));
            for (const Layer& layer : layers_) {
                if (stop()) return;
                std::visit(Overloaded{
                               [&](const MeshLayer& mesh) { draw_mesh(mesh, frame_, worker, band, width); },
                               [&](const TextImage* text) { draw_text_image(*text, worker.canvas); },
                               [&](const FractalItem* fractal) {
                                   draw_fractal_layer(*fractal, worker.canvas, mapping_, worker.fractal, stop);
                               },
                           },
                           layer);
            }
        }
    }

    PixelMapping mapping_;
    text::Font font_;
    TextLayers text_;
    BandPool pool_;
    std::vector<BandWorker> workers_;
    OutlineScratch scratch_;
    FrameEdges frame_;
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
