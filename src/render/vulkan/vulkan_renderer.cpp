// The GPU backend of the renderer contract: each frame is drawn at twice the output size into a
// multisampled target, resolved, downsampled in linear light and read back row by row.
#include <algorithm>
#include <array>
#include <cassert>
#include <chrono>
#include <cstring>
#include <variant>

#include "render/renderer.hpp"
#include "render/size_rules.hpp"
#include "render/vulkan/bindings.hpp"
#include "render/vulkan/frame_draws.hpp"
#include "render/vulkan/gpu_context.hpp"
#include "render/vulkan/labels.hpp"
#include "render/vulkan/memory.hpp"
#include "render/vulkan/passes.hpp"
#include "render/vulkan/pipelines.hpp"
#include "render/vulkan/text_draws.hpp"
#include "render/vulkan/text_textures.hpp"
#include "render/vulkan/vk_result.hpp"
#include "text/font.hpp"

namespace korvel {
namespace {

using namespace vulkan;

// 8 samples where the target format offers them for rendering, else 4 (always available).
VkSampleCountFlagBits choose_sample_count(const GpuContext& gpu) {
    VkImageFormatProperties properties{};
    const VkResult result = vkGetPhysicalDeviceImageFormatProperties(
        gpu.physical_device, kTargetFormat, VK_IMAGE_TYPE_2D, VK_IMAGE_TILING_OPTIMAL,
        VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT, 0, &properties);
    // A failed format query counts as offering nothing, which leads to 4 samples. The AND keeps
    // only the counts that both the format and the device's framebuffer limits allow.
    const VkSampleCountFlags offered =
        result == VK_SUCCESS ? properties.sampleCounts & gpu.properties.limits.framebufferColorSampleCounts : 0;
    return (offered & VK_SAMPLE_COUNT_8_BIT) ? VK_SAMPLE_COUNT_8_BIT : VK_SAMPLE_COUNT_4_BIT;
}

// Takes the smallest of the three limits, so one number bounds both sides. For example, limits of
// 16384, 16384 and 8192 give 8192. `create_vulkan_renderer` hands this number to
// `check_targets_fit`.
std::uint32_t max_target_side(const GpuContext& gpu) {
    const VkPhysicalDeviceLimits& limits = gpu.properties.limits;
    return std::min({limits.maxImageDimension2D, limits.maxFramebufferWidth, limits.maxFramebufferHeight});
}

// The constructor only stores its arguments. `create_resources` must succeed before `render_frame`
// is called. Each frame runs three steps: `prepare_draws` turns the draw list into `FrameDraw`s,
// `draw_frame` records and submits them, and `copy_rows` copies the staging buffer into the
// caller's pixels.
class VulkanRenderer final : public Renderer {
public:
    VulkanRenderer(std::uint32_t width, std::uint32_t height, std::unique_ptr<GpuContext> gpu,
                   VkSampleCountFlagBits samples)
        : width_(width), height_(height), padded_row_(padded_bytes_per_row(width)), samples_(samples),
          gpu_(std::move(gpu)), font_(text::Font::embedded()) {}

    // Waits for the device to go idle so that no submitted work still uses the images, buffers and
    // pipelines the members destroy afterwards.
    ~VulkanRenderer() override { vkDeviceWaitIdle(gpu_->device); }

    std::uint32_t width() const override { return width_; }
    std::uint32_t height() const override { return height_; }

    RenderStatus create_resources();

    // Errors from preparing the draws return before any GPU work. `out` is written only after
    // `draw_frame` succeeds, so an interrupted or failed frame leaves it untouched.
    RenderStatus render_frame(const Color& background, const DrawList& items, std::span<std::uint8_t> out,
                              const InterruptCheck& interrupted) override {
        // Four bytes per output pixel; for example, 100 x 50 needs 20000 bytes.
        assert(out.size() >= std::size_t{4} * width_ * height_);
        auto draws = prepare_draws(*gpu_, font_, meshes_, text_, fractals_, items);
        if (!draws) return std::unexpected(draws.error());
        if (auto s = draw_frame(background, *draws, interrupted); !s) return s;
        copy_rows(out);
        return {};
    }

private:
    VkExtent2D output_extent() const { return {width_, height_}; }
    // The supersampled size; for example, 640 x 480 becomes 1280 x 960, four target pixels for
    // each output pixel.
    VkExtent2D double_extent() const { return {2 * width_, 2 * height_}; }

    RenderStatus create_targets();
    RenderStatus create_bindings();
    RenderStatus create_pipelines();
    RenderStatus create_commands();
    RenderStatus draw_frame(const Color& background, std::span<const FrameDraw> draws,
                            const InterruptCheck& interrupted);
    RenderStatus record_band(const Color& background, std::span<const FrameDraw> draws, VkRect2D band, bool last);
    void record_draws(std::span<const FrameDraw> draws);
    void bind_drawing(VkPipeline pipeline, VkPipelineLayout layout, const HostBuffer& vertices,
                      const HostBuffer& indices);
    void record_downsample();
    void record_readback();
    RenderStatus submit_and_wait();
    void copy_rows(std::span<std::uint8_t> out) const;

    std::uint32_t width_;
    std::uint32_t height_;
    // Bytes per row in the staging buffer, from `padded_bytes_per_row`. It is the stride of the
    // readback copy and of `copy_rows`.
    std::uint32_t padded_row_;
    // Used for the multisampled target, both offscreen passes and every pipeline drawn in them.
    VkSampleCountFlagBits samples_;
    // Declared first so that it is destroyed after every object of its device.
    std::unique_ptr<GpuContext> gpu_;
    text::Font font_;

    // Double size and single-sampled. It receives the resolve of `msaa_target_` and is sampled by
    // the downsample pass.
    GpuImage ssaa_target_;
    GpuImage msaa_target_;
    // Output size. The downsample pass renders into it and the readback copies from it.
    GpuImage final_target_;
    // Host-visible buffer of padded_row_ * height_ bytes that receives the copied frame.
    HostBuffer staging_;

    DeviceHandle<VkDescriptorPool> descriptor_pool_;
    DeviceHandle<VkDescriptorSetLayout> uniform_layout_;
    HostBuffer uniform_buffer_;
    // Set 0 of the vector and text pipelines, bound by `bind_drawing`.
    VkDescriptorSet uniform_set_ = VK_NULL_HANDLE;
    DeviceHandle<VkDescriptorSetLayout> blit_layout_;
    DeviceHandle<VkSampler> blit_sampler_;
    // Points at `ssaa_target_`'s view and `blit_sampler_`.
    VkDescriptorSet blit_set_ = VK_NULL_HANDLE;

    DeviceHandle<VkRenderPass> offscreen_pass_;
    DeviceHandle<VkRenderPass> band_pass_;  // the offscreen pass of every band after the first
    // Attachments in order: the multisampled target, then the ssaa target it resolves into.
    DeviceHandle<VkFramebuffer> offscreen_framebuffer_;
    DeviceHandle<VkPipelineLayout> vector_layout_;
    DeviceHandle<VkPipeline> vector_pipeline_;
    DeviceHandle<VkPipelineLayout> text_pipeline_layout_;
    DeviceHandle<VkPipeline> text_pipeline_;
    DeviceHandle<VkRenderPass> blit_pass_;
    DeviceHandle<VkFramebuffer> blit_framebuffer_;
    DeviceHandle<VkPipelineLayout> blit_pipeline_layout_;
    DeviceHandle<VkPipeline> blit_pipeline_;

    DeviceHandle<VkCommandPool> command_pool_;
    // The single primary command buffer, re-recorded for each band after its pool is reset.
    VkCommandBuffer commands_ = VK_NULL_HANDLE;
    // Signalled by each submission and reset by `submit_and_wait` before the next one.
    DeviceHandle<VkFence> frame_done_;
    MeshBuffers meshes_;
    TextResources text_;
    FractalResources fractals_;
};

// The order matters. The bindings write the ssaa target's view, so the targets come first. The
// pipelines need the descriptor layouts, so the bindings come before them. The first failure stops
// the chain.
RenderStatus VulkanRenderer::create_resources() {
    if (auto s = create_targets(); !s) return s;
    if (auto s = create_bindings(); !s) return s;
    if (auto s = create_pipelines(); !s) return s;
    return create_commands();
}

// All three images use `kTargetFormat`, and each role adds its own usage. The ssaa target is
// sampled by the downsample pass, and the final target is the copy source for readback. The
// staging size is computed as a `VkDeviceSize`, so the row-times-height product is formed in 64
// bits.
RenderStatus VulkanRenderer::create_targets() {
    struct TargetShape {
        GpuImage* target;
        VkExtent2D extent;
        VkSampleCountFlagBits samples;
        VkImageUsageFlags usage;
        const char* label;
    };
    const VkImageUsageFlags attachment = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT;
    const TargetShape shapes[] = {
        {&ssaa_target_, double_extent(), VK_SAMPLE_COUNT_1_BIT, attachment | VK_IMAGE_USAGE_SAMPLED_BIT,
         "korvel-offscreen-ssaa-rt"},
        {&msaa_target_, double_extent(), samples_, attachment, "korvel-offscreen-msaa-rt"},
        {&final_target_, output_extent(), VK_SAMPLE_COUNT_1_BIT, attachment | VK_IMAGE_USAGE_TRANSFER_SRC_BIT,
         "korvel-offscreen-final-rt"},
    };
    for (const TargetShape& t : shapes) {
        const ImageShape shape{kTargetFormat, t.extent, t.samples, t.usage};
        if (auto s = place(*t.target, create_image(*gpu_, shape, t.label)); !s) return s;
    }
    // Cached memory, where offered, makes reading the rows back cheaper.
    return place(staging_, create_host_buffer(*gpu_, VkDeviceSize{padded_row_} * height_,
                                              VK_BUFFER_USAGE_TRANSFER_DST_BIT, VK_MEMORY_PROPERTY_HOST_CACHED_BIT,
                                              "korvel-offscreen-staging"));
}

// The pool holds two sets: one uniform buffer for the uniform set, and one sampled image plus one
// sampler for the downsample set.
RenderStatus VulkanRenderer::create_bindings() {
    // The uniform set and the downsample pass's set.
    const std::array<VkDescriptorPoolSize, 3> pool_sizes{{
        {VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, 1},
        {VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE, 1},
        {VK_DESCRIPTOR_TYPE_SAMPLER, 1},
    }};
    if (auto s = place(descriptor_pool_, create_descriptor_pool(*gpu_, pool_sizes, 2, "korvel-descriptor-pool")); !s) {
        return s;
    }
    if (auto s = place(uniform_layout_, create_uniform_layout(*gpu_)); !s) return s;
    // Sixteen bytes hold the four floats below.
    if (auto s = place(uniform_buffer_, create_host_buffer(*gpu_, 16, VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT,
                                                           VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT, "korvel-uniform-buf"));
        !s) {
        return s;
    }
    // A scene unit is m/2 output pixels, m the shorter side; the last 8 bytes stay zero.
    const float shorter = static_cast<float>(std::min(width_, height_));
    // For example, 800 x 600 gives a shorter side of 600, so the block is 0.75, 1.0, 0, 0.
    const std::array<float, 4> uniforms{shorter / static_cast<float>(width_), shorter / static_cast<float>(height_),
                                        0.0f, 0.0f};
    // Written once here through the mapped pointer; the size never changes after creation.
    std::memcpy(uniform_buffer_.data, uniforms.data(), sizeof(uniforms));
    if (auto s = place(uniform_set_, allocate_set(*gpu_, descriptor_pool_.get(), uniform_layout_.get(),
                                                  "korvel-uniform-bg"));
        !s) {
        return s;
    }
    write_uniform_set(*gpu_, uniform_set_, uniform_buffer_.buffer.get());

    if (auto s = place(blit_layout_, create_texture_layout(*gpu_, "korvel-blit-bgl")); !s) return s;
    if (auto s = place(blit_sampler_, create_linear_sampler(*gpu_, "korvel-blit-sampler")); !s) return s;
    if (auto s = place(blit_set_, allocate_set(*gpu_, descriptor_pool_.get(), blit_layout_.get(), "korvel-blit-bg"));
        !s) {
        return s;
    }
    // The downsample reads `ssaa_target_` through a linear sampler.
    write_texture_set(*gpu_, blit_set_, ssaa_target_.view.get(), blit_sampler_.get());
    // The text resources are made at output size, not at the double target size.
    return place(text_, create_text_resources(*gpu_, output_extent()));
}

// Two offscreen passes are made: the first band uses `offscreen_pass_`, and every later band uses
// `band_pass_`. The vector, fractal and text pipelines are built against `offscreen_pass_` at
// double size with `samples_`. The downsample pipeline uses its own single-sample pass at output
// size.
RenderStatus VulkanRenderer::create_pipelines() {
    if (auto s = place(offscreen_pass_, create_offscreen_pass(*gpu_, samples_)); !s) return s;
    if (auto s = place(band_pass_, create_offscreen_pass(*gpu_, samples_, true)); !s) return s;
    // Framebuffer attachments are matched to the pass's attachments by index, so this order must
    // follow the pass.
    const std::array<VkImageView, 2> offscreen_views{msaa_target_.view.get(), ssaa_target_.view.get()};
    if (auto s = place(offscreen_framebuffer_, create_framebuffer(*gpu_, offscreen_pass_.get(), offscreen_views,
                                                                  double_extent(), "korvel-offscreen-fb"));
        !s) {
        return s;
    }
    const std::array<VkDescriptorSetLayout, 1> vector_sets{uniform_layout_.get()};
    if (auto s = place(vector_layout_, create_pipeline_layout(*gpu_, vector_sets, "korvel-vector-pl")); !s) return s;
    if (auto s = place(vector_pipeline_, create_vector_pipeline(*gpu_, vector_layout_.get(),
                                                                {offscreen_pass_.get(), double_extent(), samples_}));
        !s) {
        return s;
    }
    if (auto s = place(fractals_, create_fractal_pipelines(*gpu_, {offscreen_pass_.get(), double_extent(), samples_},
                                                           width_, height_));
        !s) {
        return s;
    }
    // Set 0 is the uniform block and set 1 is the text texture set. `record_draws` binds each text
    // draw's set at index 1.
    const std::array<VkDescriptorSetLayout, 2> text_sets{uniform_layout_.get(), text_.layout.get()};
    if (auto s = place(text_pipeline_layout_, create_pipeline_layout(*gpu_, text_sets, "korvel-text-pl")); !s) {
        return s;
    }
    if (auto s = place(text_pipeline_, create_text_pipeline(*gpu_, text_pipeline_layout_.get(),
                                                            {offscreen_pass_.get(), double_extent(), samples_}));
        !s) {
        return s;
    }

    if (auto s = place(blit_pass_, create_blit_pass(*gpu_)); !s) return s;
    const std::array<VkImageView, 1> blit_views{final_target_.view.get()};
    if (auto s = place(blit_framebuffer_,
                       create_framebuffer(*gpu_, blit_pass_.get(), blit_views, output_extent(), "korvel-blit-fb"));
        !s) {
        return s;
    }
    const std::array<VkDescriptorSetLayout, 1> blit_sets{blit_layout_.get()};
    // The downsample pipeline uses only the texture set, which holds the ssaa target and sampler.
    if (auto s = place(blit_pipeline_layout_, create_pipeline_layout(*gpu_, blit_sets, "korvel-blit-pl")); !s) return s;
    return place(blit_pipeline_, create_blit_pipeline(*gpu_, blit_pipeline_layout_.get(),
                                                      {blit_pass_.get(), output_extent(), VK_SAMPLE_COUNT_1_BIT}));
}

RenderStatus VulkanRenderer::create_commands() {
    VkCommandPoolCreateInfo pool_info{VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO};
    // Transient suits a buffer that is reset and re-recorded for every band.
    pool_info.flags = VK_COMMAND_POOL_CREATE_TRANSIENT_BIT;
    pool_info.queueFamilyIndex = gpu_->queue_family;
    if (auto s = place(command_pool_, create_labelled(*gpu_, vkCreateCommandPool, pool_info, "korvel-command-pool"));
        !s) {
        return s;
    }
    VkCommandBufferAllocateInfo buffer_info{VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO};
    buffer_info.commandPool = command_pool_.get();
    buffer_info.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    buffer_info.commandBufferCount = 1;
    // The buffer belongs to `command_pool_` and is freed with it.
    if (const VkResult r = vkAllocateCommandBuffers(gpu_->device, &buffer_info, &commands_); r != VK_SUCCESS) {
        return gpu_failure("allocating korvel-offscreen-encoder", r);
    }
    set_label(*gpu_, commands_, "korvel-offscreen-encoder");
    // Created unsignalled, with no flags set.
    const VkFenceCreateInfo fence_info{VK_STRUCTURE_TYPE_FENCE_CREATE_INFO};
    return place(frame_done_, create_labelled(*gpu_, vkCreateFence, fence_info, "korvel-frame-fence"));
}

// Any fractal makes the frame banded.
bool has_fractal(std::span<const FrameDraw> draws) {
    return std::ranges::any_of(draws, [](const FrameDraw& d) { return std::holds_alternative<FractalDraw>(d); });
}

// Rows of the double-size target per band: each band of a frame with fractals is one submission,
// sized from the time the previous one took so that the interrupt check comes about every
// kBandTime; a fractal's cost per row is unknown until a band has been drawn. Bands are whole
// blocks of kBandRowStep rows: software devices shade blocks of 4 x 4 pixels, so a band of fewer
// rows would cost as much as a block.
constexpr std::uint32_t kBandRowStep = 4;
constexpr auto kBandTime = std::chrono::milliseconds(40);

// Scales the last band by kBandTime over the time it took, with that time floored at 0.1 ms so it
// is never zero. The growth is capped at 4x per band. For example, 4 rows taking 10 ms gives 16
// rows. 16 rows taking 80 ms gives 8 rows. 16 rows taking 1 ms would give 640, which is capped to
// 64.
std::uint32_t next_band_rows(std::uint32_t rows, std::chrono::steady_clock::duration took) {
    const double scale = std::chrono::duration<double>(kBandTime) / std::max(std::chrono::duration<double>(took),
                                                                               std::chrono::duration<double>(1e-4));
    const auto scaled = static_cast<std::uint32_t>(std::clamp(rows * scale, 0.0, rows * 4.0));
    // Rounds down to a whole block, but never below one block; for example, 23 becomes 20 and 2
    // becomes 4.
    return std::max(scaled / kBandRowStep * kBandRowStep, kBandRowStep);
}

// A frame without fractals is one submission. With fractals it is drawn in bands of rows, each
// its own submission, and `interrupted` is asked between them: every band draws all of the
// frame's draws within its rows, which are whole pixels of the target, so the pixels are those
// of one submission.
RenderStatus VulkanRenderer::draw_frame(const Color& background, std::span<const FrameDraw> draws,
                                        const InterruptCheck& interrupted) {
    const VkExtent2D target = double_extent();
    const bool banded = has_fractal(draws);
    InterruptPoller poller(interrupted);
    // Without fractals, the band is the whole target height, so the loop runs once. Banded frames
    // start with one block of rows.
    std::uint32_t band_rows = banded ? kBandRowStep : target.height;
    for (std::uint32_t top = 0; top < target.height;) {
        // The last band takes whatever rows remain, which may be fewer than the computed size.
        const std::uint32_t rows = std::min(band_rows, target.height - top);
        const bool last = top + rows == target.height;
        const auto started = std::chrono::steady_clock::now();
        if (auto s = record_band(background, draws, {{0, static_cast<std::int32_t>(top)}, {target.width, rows}}, last);
            !s) {
            return s;
        }
        if (auto s = submit_and_wait(); !s) return s;
        // Interrupts are checked only between bands. Once the last band has finished, the frame is
        // complete and is returned.
        if (!last && poller.poll()) return std::unexpected(RenderError{render_error::Interrupted{}});
        // The timing covers recording, submission and the wait for the fence.
        band_rows = next_band_rows(rows, std::chrono::steady_clock::now() - started);
        top += rows;
    }
    return {};
}

// The band's rows of the offscreen pass (the first band clears and uploads the frame's text);
// the last band also downsamples and reads the frame back.
RenderStatus VulkanRenderer::record_band(const Color& background, std::span<const FrameDraw> draws, VkRect2D band,
                                         bool last) {
    // Resetting the pool resets `commands_` too, so it can be recorded again for this band.
    if (const VkResult r = vkResetCommandPool(gpu_->device, command_pool_.get(), 0); r != VK_SUCCESS) {
        return gpu_failure("resetting korvel-command-pool", r);
    }
    VkCommandBufferBeginInfo begin_info{VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
    begin_info.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    if (const VkResult r = vkBeginCommandBuffer(commands_, &begin_info); r != VK_SUCCESS) {
        return gpu_failure("beginning korvel-offscreen-encoder", r);
    }
    // The band at row 0 is the first band. Only its command buffer records the text uploads, ahead
    // of its render pass.
    const bool first = band.offset.y == 0;
    if (first) record_text_uploads(commands_, text_.upload.buffer.get(), text_.uploads);

    // The background colour is given as floats for every band; the chosen pass decides whether it
    // is used.
    VkClearValue clear{};
    clear.color.float32[0] = background.r;
    clear.color.float32[1] = background.g;
    clear.color.float32[2] = background.b;
    clear.color.float32[3] = background.a;
    VkRenderPassBeginInfo pass{VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO};
    pass.renderPass = first ? offscreen_pass_.get() : band_pass_.get();
    pass.framebuffer = offscreen_framebuffer_.get();
    // The render area and the scissor are both the band, so every draw is cut to these rows.
    pass.renderArea = band;
    pass.clearValueCount = 1;
    pass.pClearValues = &clear;
    vkCmdBeginRenderPass(commands_, &pass, VK_SUBPASS_CONTENTS_INLINE);
    vkCmdSetScissor(commands_, 0, 1, &band);
    record_draws(draws);
    vkCmdEndRenderPass(commands_);  // resolves the band of the multisampled target into the ssaa target

    // Only after the final band has resolved does the whole ssaa target hold the frame, so the
    // downsample and readback are recorded then.
    if (last) {
        record_downsample();
        record_readback();
    }
    if (const VkResult r = vkEndCommandBuffer(commands_); r != VK_SUCCESS) {
        return gpu_failure("finishing korvel-offscreen-encoder", r);
    }
    return {};
}

// Pipelines and buffers are bound again only where the kind of draw changes.
void VulkanRenderer::record_draws(std::span<const FrameDraw> draws) {
    // The starting value matches no alternative, so the first draw always binds. After a fractal,
    // the next mesh or text draw rebinds because its kind has changed.
    std::size_t bound_kind = std::variant_npos;
    for (const FrameDraw& draw : draws) {
        const bool rebind = draw.index() != bound_kind;
        bound_kind = draw.index();
        if (const MeshDraw* mesh = std::get_if<MeshDraw>(&draw)) {
            if (rebind) bind_drawing(vector_pipeline_.get(), vector_layout_.get(), meshes_.vertices, meshes_.indices);
            // Meshes share one vertex and index buffer, and each draws its own index range.
            vkCmdDrawIndexed(commands_, mesh->index_count, 1, mesh->first_index, mesh->vertex_offset, 0);
        } else if (const TextDraw* text = std::get_if<TextDraw>(&draw)) {
            if (rebind) bind_drawing(text_pipeline_.get(), text_pipeline_layout_.get(), text_.vertices, text_.indices);
            vkCmdBindDescriptorSets(commands_, VK_PIPELINE_BIND_POINT_GRAPHICS, text_pipeline_layout_.get(), 1, 1,
                                    &text->set, 0, nullptr);
            // Each text draw is one quad of 6 indices, and its texture set is bound at index 1.
            vkCmdDrawIndexed(commands_, 6, 1, 0, text->vertex_offset, 0);
        } else if (const FractalDraw* fractal = std::get_if<FractalDraw>(&draw)) {
            // Each fractal binds its own kind's pipeline and parameter block.
            vkCmdBindPipeline(commands_, VK_PIPELINE_BIND_POINT_GRAPHICS, fractal->pipeline);
            // One dynamic offset selects this fractal's parameter block within its set.
            vkCmdBindDescriptorSets(commands_, VK_PIPELINE_BIND_POINT_GRAPHICS, fractal->layout, 0, 1, &fractal->set, 1,
                                    &fractal->offset);
            // Three vertices with no vertex buffer.
            vkCmdDraw(commands_, 3, 1, 0, 0);
        }
    }
}

// The pipeline, bind group 0 = the uniform block, and the vertex and (32-bit) index buffers.
void VulkanRenderer::bind_drawing(VkPipeline pipeline, VkPipelineLayout layout, const HostBuffer& vertices,
                                  const HostBuffer& indices) {
    vkCmdBindPipeline(commands_, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline);
    // The uniform set goes at index 0, so for text only set 1 changes from draw to draw.
    vkCmdBindDescriptorSets(commands_, VK_PIPELINE_BIND_POINT_GRAPHICS, layout, 0, 1, &uniform_set_, 0, nullptr);
    const VkBuffer vertex_buffer = vertices.buffer.get();
    const VkDeviceSize offset = 0;
    vkCmdBindVertexBuffers(commands_, 0, 1, &vertex_buffer, &offset);
    vkCmdBindIndexBuffer(commands_, indices.buffer.get(), 0, VK_INDEX_TYPE_UINT32);
}

// A single draw of 3 vertices covers the output area, reading `blit_set_`. The pass is recorded
// after the offscreen pass in the same command buffer.
void VulkanRenderer::record_downsample() {
    VkRenderPassBeginInfo pass{VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO};
    pass.renderPass = blit_pass_.get();
    pass.framebuffer = blit_framebuffer_.get();
    pass.renderArea = {{0, 0}, output_extent()};
    vkCmdBeginRenderPass(commands_, &pass, VK_SUBPASS_CONTENTS_INLINE);
    vkCmdSetScissor(commands_, 0, 1, &pass.renderArea);
    vkCmdBindPipeline(commands_, VK_PIPELINE_BIND_POINT_GRAPHICS, blit_pipeline_.get());
    vkCmdBindDescriptorSets(commands_, VK_PIPELINE_BIND_POINT_GRAPHICS, blit_pipeline_layout_.get(), 0, 1, &blit_set_,
                            0, nullptr);
    vkCmdDraw(commands_, 3, 1, 0, 0);
    vkCmdEndRenderPass(commands_);
}

void VulkanRenderer::record_readback() {
    VkBufferImageCopy copy{};
    // Assumes 4 bytes per texel. The buffer's stride is the padded row, not the image width.
    copy.bufferRowLength = padded_row_ / 4;  // in texels
    copy.bufferImageHeight = height_;
    copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    copy.imageExtent = {width_, height_, 1};
    // The copy expects `final_target_` to be in the transfer-source layout when the downsample
    // pass ends.
    vkCmdCopyImageToBuffer(commands_, final_target_.image.get(), VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
                           staging_.buffer.get(), 1, &copy);
    // Makes the copied bytes visible to the host once the frame's fence has signalled.
    VkBufferMemoryBarrier to_host{VK_STRUCTURE_TYPE_BUFFER_MEMORY_BARRIER};
    to_host.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
    to_host.dstAccessMask = VK_ACCESS_HOST_READ_BIT;
    to_host.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    to_host.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    to_host.buffer = staging_.buffer.get();
    to_host.size = VK_WHOLE_SIZE;
    vkCmdPipelineBarrier(commands_, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_HOST_BIT, 0, 0, nullptr, 1,
                         &to_host, 0, nullptr);
}

// One submission and one blocking wait per frame. A failure here is the readback failing.
RenderStatus VulkanRenderer::submit_and_wait() {
    // Every failure here is reported as a `MapAsyncFailed` error, with the step and result
    // attached.
    const auto readback_failed = [](const char* what, VkResult r) {
        return std::unexpected(RenderError{render_error::MapAsyncFailed{failure_cause(what, r)}});
    };
    const VkFence fence = frame_done_.get();
    // The fence stays signalled from the previous band, so it must be reset before it is reused.
    if (const VkResult r = vkResetFences(gpu_->device, 1, &fence); r != VK_SUCCESS) {
        return readback_failed("resetting korvel-frame-fence", r);
    }
    VkSubmitInfo submit{VK_STRUCTURE_TYPE_SUBMIT_INFO};
    submit.commandBufferCount = 1;
    submit.pCommandBuffers = &commands_;
    if (const VkResult r = vkQueueSubmit(gpu_->queue, 1, &submit, fence); r != VK_SUCCESS) {
        return readback_failed("submitting korvel-offscreen-encoder", r);
    }
    // Waits with no timeout. On success, the command buffer and the staging memory are free to
    // reuse.
    if (const VkResult r = vkWaitForFences(gpu_->device, 1, &fence, VK_TRUE, UINT64_MAX); r != VK_SUCCESS) {
        return readback_failed("waiting for korvel-frame-fence", r);
    }
    return {};
}

void VulkanRenderer::copy_rows(std::span<std::uint8_t> out) const {
    // Each row copies only the 4 x width pixel bytes and skips the padding at the end of the
    // staging row. For example, width 100 copies 400 bytes per row.
    const std::size_t row_bytes = std::size_t{4} * width_;
    for (std::size_t row = 0; row < height_; ++row) {
        std::memcpy(out.data() + row * row_bytes, staging_.data + row * padded_row_, row_bytes);
    }
}

}  // namespace

// The requested size is checked before any device work. The context is created with
// `hardware_only`, and the sample count is chosen from it. The target limits are checked before
// the renderer is built. If `create_resources` fails, the partly built renderer is dropped and its
// destructor waits for the device.
RenderResult<std::unique_ptr<Renderer>> create_vulkan_renderer(std::uint32_t width, std::uint32_t height,
                                                               bool hardware_only) {
    if (auto s = check_requested_size(width, height); !s) return std::unexpected(s.error());
    auto gpu = create_gpu_context(hardware_only);
    if (!gpu) return std::unexpected(gpu.error());
    const VkSampleCountFlagBits samples = choose_sample_count(**gpu);
    if (auto s = check_targets_fit(width, height, max_target_side(**gpu)); !s) return std::unexpected(s.error());
    auto renderer = std::make_unique<VulkanRenderer>(width, height, std::move(*gpu), samples);
    if (auto s = renderer->create_resources(); !s) return std::unexpected(s.error());
    return renderer;
}

}  // namespace korvel
