/*
 * Builds render passes and framebuffers for the offscreen target and the blit target. Both passes
 * go through create_color_pass. It makes one subpass that writes attachment 0 and resolves into
 * attachment 1 when one is given, with two external dependencies that order the pass against the
 * stage reading its result. create_offscreen_pass comes in two forms. The first form declares the
 * resolved image's earlier contents undefined. The continuing form expects that image already in
 * shader-read layout from an earlier band. create_framebuffer ties image views to a pass at one
 * extent, and the views must follow the pass's attachment order.
 */
#include "render/vulkan/passes.hpp"

#include <array>

#include "render/vulkan/labels.hpp"
#include "render/vulkan/memory.hpp"

namespace korvel::vulkan {
namespace {

// The contents before the pass are not needed unless `initial_layout` says what they are.
VkAttachmentDescription target_attachment(VkSampleCountFlagBits samples, VkAttachmentLoadOp load,
                                          VkAttachmentStoreOp store, VkImageLayout final_layout,
                                          VkImageLayout initial_layout = VK_IMAGE_LAYOUT_UNDEFINED) {
    // The stencil ops are set to don't-care because kTargetFormat has no stencil.
    VkAttachmentDescription a{};
    a.format = kTargetFormat;
    a.samples = samples;
    a.loadOp = load;
    a.storeOp = store;
    a.stencilLoadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
    a.stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
    a.initialLayout = initial_layout;
    a.finalLayout = final_layout;
    return a;
}

// One subpass writing attachment 0 (resolving into attachment 1 when there is one). The
// result is read afterwards at `reader_stage`; the previous frame's read there, and the writes
// of an earlier band of the same frame, must finish before the pass writes again.
RenderResult<DeviceHandle<VkRenderPass>> create_color_pass(const GpuContext& gpu,
                                                           std::span<const VkAttachmentDescription> attachments,
                                                           VkPipelineStageFlags reader_stage,
                                                           VkAccessFlags reader_access, const std::string& label) {
    // During the subpass both attachments are in COLOR_ATTACHMENT_OPTIMAL. The pass moves them
    // there from initialLayout, and on to finalLayout afterwards.
    const VkAttachmentReference color{0, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
    const VkAttachmentReference resolve{1, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
    VkSubpassDescription subpass{};
    subpass.pipelineBindPoint = VK_PIPELINE_BIND_POINT_GRAPHICS;
    subpass.colorAttachmentCount = 1;
    subpass.pColorAttachments = &color;
    subpass.pResolveAttachments = attachments.size() > 1 ? &resolve : nullptr;

    const VkPipelineStageFlags output = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
    const VkAccessFlags write = VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT;
    // The first dependency holds the pass's color writes until earlier work at reader_stage and
    // earlier color writes have finished. Only writes are made available there, because a write
    // after a read needs an execution dependency alone. The second dependency makes the pass's
    // writes visible to reader_access at reader_stage.
    const std::array<VkSubpassDependency, 2> dependencies{{
        {VK_SUBPASS_EXTERNAL, 0, reader_stage | output, output, write, write, 0},
        {0, VK_SUBPASS_EXTERNAL, output, reader_stage, write, reader_access, 0},
    }};

    VkRenderPassCreateInfo info{VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO};
    info.attachmentCount = static_cast<std::uint32_t>(attachments.size());
    info.pAttachments = attachments.data();
    info.subpassCount = 1;
    info.pSubpasses = &subpass;
    info.dependencyCount = static_cast<std::uint32_t>(dependencies.size());
    info.pDependencies = dependencies.data();
    return create_labelled(gpu, vkCreateRenderPass, info, label);
}

}  // namespace

RenderResult<DeviceHandle<VkRenderPass>> create_offscreen_pass(const GpuContext& gpu, VkSampleCountFlagBits samples,
                                                               bool continuing) {
    // The multisampled contents are never read after the resolve, so they need not be stored.
    const VkImageLayout resolved = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
    // The multisampled attachment is cleared on every pass and never stored. The resolved
    // attachment has a don't-care load because the resolve writes it, and it is stored for the
    // reader.
    const std::array<VkAttachmentDescription, 2> attachments{
        target_attachment(samples, VK_ATTACHMENT_LOAD_OP_CLEAR, VK_ATTACHMENT_STORE_OP_DONT_CARE,
                          VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL),
        target_attachment(VK_SAMPLE_COUNT_1_BIT, VK_ATTACHMENT_LOAD_OP_DONT_CARE, VK_ATTACHMENT_STORE_OP_STORE,
                          resolved, continuing ? resolved : VK_IMAGE_LAYOUT_UNDEFINED),
    };
    // The offscreen result is sampled in a fragment shader afterwards.
    return create_color_pass(gpu, attachments, VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT, VK_ACCESS_SHADER_READ_BIT,
                             continuing ? "korvel-offscreen-band-pass" : "korvel-offscreen-pass");
}

RenderResult<DeviceHandle<VkRenderPass>> create_blit_pass(const GpuContext& gpu) {
    // The full-viewport triangle replaces every pixel, so clearing first would change nothing.
    const std::array<VkAttachmentDescription, 1> attachments{
        target_attachment(VK_SAMPLE_COUNT_1_BIT, VK_ATTACHMENT_LOAD_OP_DONT_CARE, VK_ATTACHMENT_STORE_OP_STORE,
                          VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL),
    };
    // The blit result is read afterwards by a transfer, which is why the pass ends in
    // TRANSFER_SRC_OPTIMAL.
    return create_color_pass(gpu, attachments, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_ACCESS_TRANSFER_READ_BIT,
                             "korvel-blit-pass");
}

RenderResult<DeviceHandle<VkFramebuffer>> create_framebuffer(const GpuContext& gpu, VkRenderPass pass,
                                                             std::span<const VkImageView> attachments,
                                                             VkExtent2D extent, const std::string& label) {
    // The views must follow the pass's attachment order: the color target first, then the resolve
    // target when the pass has one.
    VkFramebufferCreateInfo info{VK_STRUCTURE_TYPE_FRAMEBUFFER_CREATE_INFO};
    info.renderPass = pass;
    info.attachmentCount = static_cast<std::uint32_t>(attachments.size());
    info.pAttachments = attachments.data();
    info.width = extent.width;
    info.height = extent.height;
    info.layers = 1;
    return create_labelled(gpu, vkCreateFramebuffer, info, label);
}

}  // namespace korvel::vulkan
