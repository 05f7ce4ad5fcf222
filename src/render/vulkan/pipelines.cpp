/*
 * Builds the graphics pipelines: the vector, text, fractal and downsample pipelines all go through
 * one shared builder, and only their shaders, vertex input, blending and fragment constants
 * differ. The shared builder creates both shader modules, sets the fixed state (triangle lists, no
 * culling, fill mode, a flipped viewport, a scissor set while recording, a single colour
 * attachment) and returns a labelled pipeline handle. Pipeline layouts come from a separate
 * function, so a layout has to exist before any pipeline that uses it is built.
 */
#include "render/vulkan/pipelines.hpp"

#include <array>

#include "draw/draw_item.hpp"
#include "render/vulkan/labels.hpp"
#include "render/vulkan/vk_result.hpp"
#include "text/text_quad.hpp"

namespace korvel::vulkan {
namespace {

RenderResult<DeviceHandle<VkShaderModule>> create_shader_module(const GpuContext& gpu,
                                                               std::span<const unsigned char> spirv,
                                                               const std::string& label) {
    VkShaderModuleCreateInfo info{VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO};
    // codeSize counts bytes, not 32-bit words, so the span's byte size goes in as it is.
    info.codeSize = spirv.size();
    info.pCode = reinterpret_cast<const std::uint32_t*>(spirv.data());  // embedded 16-byte aligned
    return create_labelled(gpu, vkCreateShaderModule, info, label);
}

struct PipelineShape {
    ShaderPair shader;
    const VkPipelineVertexInputStateCreateInfo* vertex_input;
    VkPipelineColorBlendAttachmentState blend;
    const VkSpecializationInfo* fragment_constants = nullptr;
};

RenderResult<DeviceHandle<VkPipeline>> create_pipeline(const GpuContext& gpu, VkPipelineLayout layout,
                                                      const PipelineTarget& target, const PipelineShape& shape,
                                                      const std::string& label) {
    // The modules are needed only while vkCreateGraphicsPipelines runs, so they are kept as locals
    // of this call. A failure on either one returns before any pipeline state is built.
    auto vertex = create_shader_module(gpu, shape.shader.vertex, std::string(shape.shader.label) + "-vs");
    if (!vertex) return std::unexpected(vertex.error());
    auto fragment = create_shader_module(gpu, shape.shader.fragment, std::string(shape.shader.label) + "-fs");
    if (!fragment) return std::unexpected(fragment.error());
    std::array<VkPipelineShaderStageCreateInfo, 2> stages{};
    // Both stages enter at "main". Only the fragment stage takes specialisation constants, and
    // those are null unless the shape supplies them.
    stages[0] = {VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO, nullptr, 0, VK_SHADER_STAGE_VERTEX_BIT,
                 vertex->get(), "main", nullptr};
    stages[1] = {VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO, nullptr, 0, VK_SHADER_STAGE_FRAGMENT_BIT,
                 fragment->get(), "main", shape.fragment_constants};

    VkPipelineInputAssemblyStateCreateInfo assembly{VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO};
    assembly.topology = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;

    // A negative height flips the viewport so that clip-space y points up, as scene y does,
    // and clip y = +1 lands on the first row of the target.
    const float width = static_cast<float>(target.extent.width);
    const float height = static_cast<float>(target.extent.height);
    // Worked through for a 100-row target: the origin is y = 100 and the height is -100, so
    // framebuffer y = 50 - 50 * clip y. Clip y = +1 gives row 0 and clip y = -1 gives row 100.
    const VkViewport viewport{0.0f, height, width, -height, 0.0f, 1.0f};
    VkPipelineViewportStateCreateInfo viewport_state{VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO};
    viewport_state.viewportCount = 1;
    viewport_state.pViewports = &viewport;
    viewport_state.scissorCount = 1;  // set while recording: a frame may be drawn in bands
    // Because the scissor is dynamic, pScissors stays null, and recording must call
    // vkCmdSetScissor before each draw.
    const VkDynamicState scissor_state = VK_DYNAMIC_STATE_SCISSOR;
    VkPipelineDynamicStateCreateInfo dynamic{VK_STRUCTURE_TYPE_PIPELINE_DYNAMIC_STATE_CREATE_INFO};
    dynamic.dynamicStateCount = 1;
    dynamic.pDynamicStates = &scissor_state;

    VkPipelineRasterizationStateCreateInfo raster{VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO};
    raster.polygonMode = VK_POLYGON_MODE_FILL;
    // With no culling, frontFace never drops a triangle, so the viewport flip reversing the
    // winding has no effect on what is drawn.
    raster.cullMode = VK_CULL_MODE_NONE;
    raster.frontFace = VK_FRONT_FACE_COUNTER_CLOCKWISE;
    // Vulkan needs lineWidth 1.0 here even in fill mode unless wide lines are enabled.
    raster.lineWidth = 1.0f;

    VkPipelineMultisampleStateCreateInfo multisample{VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO};
    // This must match the sample count of the render pass attachment the pipeline draws into.
    // Sample shading is off and the null sample mask means all ones.
    multisample.rasterizationSamples = target.samples;

    VkPipelineColorBlendStateCreateInfo blend{VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO};
    // There is one blend state because each subpass this targets has a single colour attachment.
    blend.attachmentCount = 1;
    blend.pAttachments = &shape.blend;

    // No depth-stencil state is given, so the pass's subpass must have no depth attachment. The
    // zero-initialised subpass index targets subpass 0.
    VkGraphicsPipelineCreateInfo info{VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO};
    info.stageCount = static_cast<std::uint32_t>(stages.size());
    info.pStages = stages.data();
    info.pVertexInputState = shape.vertex_input;
    info.pInputAssemblyState = &assembly;
    info.pViewportState = &viewport_state;
    info.pRasterizationState = &raster;
    info.pMultisampleState = &multisample;
    info.pColorBlendState = &blend;
    info.pDynamicState = &dynamic;
    info.layout = layout;
    info.renderPass = target.pass;

    VkPipeline pipeline = VK_NULL_HANDLE;
    // The pipeline is created without a pipeline cache, from a single create info.
    if (const VkResult r = vkCreateGraphicsPipelines(gpu.device, VK_NULL_HANDLE, 1, &info, nullptr, &pipeline);
        r != VK_SUCCESS) {
        // Gives a message such as "creating korvel-text-pipeline returned
        // VK_ERROR_OUT_OF_DEVICE_MEMORY".
        return gpu_failure("creating " + label, r);
    }
    set_label(gpu, pipeline, label);
    return DeviceHandle<VkPipeline>(gpu.device, pipeline);
}

// Without these bits a colour attachment writes nothing, whether blending is on or off.
constexpr VkColorComponentFlags kAllChannels =
    VK_COLOR_COMPONENT_R_BIT | VK_COLOR_COMPONENT_G_BIT | VK_COLOR_COMPONENT_B_BIT | VK_COLOR_COMPONENT_A_BIT;

// Straight alpha: colour src * src alpha + dst * (1 - src alpha); alpha src + dst * (1 - src alpha).
VkPipelineColorBlendAttachmentState straight_alpha_blend() {
    VkPipelineColorBlendAttachmentState blend{};
    blend.blendEnable = VK_TRUE;
    blend.srcColorBlendFactor = VK_BLEND_FACTOR_SRC_ALPHA;
    blend.dstColorBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
    blend.colorBlendOp = VK_BLEND_OP_ADD;
    // Alpha uses factor ONE rather than SRC_ALPHA, so coverage adds up. Example: src alpha 0.5
    // over an opaque dst gives alpha 0.5 + 1 * 0.5 = 1, and colour 0.5 * src + 0.5 * dst.
    blend.srcAlphaBlendFactor = VK_BLEND_FACTOR_ONE;
    blend.dstAlphaBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
    blend.alphaBlendOp = VK_BLEND_OP_ADD;
    blend.colorWriteMask = kAllChannels;
    return blend;
}

// One per-vertex buffer at binding 0 whose vertices are `stride` bytes.
RenderResult<DeviceHandle<VkPipeline>> create_blended_pipeline(
    const GpuContext& gpu, VkPipelineLayout layout, const PipelineTarget& target, ShaderPair shader,
    std::uint32_t stride, std::span<const VkVertexInputAttributeDescription> attributes, const std::string& label) {
    // Every attribute passed in must name binding 0, the only binding declared.
    const VkVertexInputBindingDescription binding{0, stride, VK_VERTEX_INPUT_RATE_VERTEX};
    VkPipelineVertexInputStateCreateInfo vertex_input{VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO};
    vertex_input.vertexBindingDescriptionCount = 1;
    vertex_input.pVertexBindingDescriptions = &binding;
    vertex_input.vertexAttributeDescriptionCount = static_cast<std::uint32_t>(attributes.size());
    vertex_input.pVertexAttributeDescriptions = attributes.data();
    // vertex_input and binding are locals whose addresses sit in the shape. They stay valid
    // because create_pipeline finishes before this function returns.
    return create_pipeline(gpu, layout, target, {shader, &vertex_input, straight_alpha_blend()}, label);
}

}  // namespace

// Set layouts are numbered in span order, so sets[0] is set 0. An empty span gives a layout with
// no sets, and no push constant ranges are declared.
RenderResult<DeviceHandle<VkPipelineLayout>> create_pipeline_layout(const GpuContext& gpu,
                                                                   std::span<const VkDescriptorSetLayout> sets,
                                                                   const std::string& label) {
    VkPipelineLayoutCreateInfo info{VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO};
    info.setLayoutCount = static_cast<std::uint32_t>(sets.size());
    info.pSetLayouts = sets.data();
    return create_labelled(gpu, vkCreatePipelineLayout, info, label);
}

RenderResult<DeviceHandle<VkPipeline>> create_vector_pipeline(const GpuContext& gpu, VkPipelineLayout layout,
                                                             const PipelineTarget& target) {
    // Location 0 is the two-float position and location 1 the four-float colour, both read from
    // the MeshVertex fields at their offsets.
    const std::array<VkVertexInputAttributeDescription, 2> attributes{{
        {0, 0, VK_FORMAT_R32G32_SFLOAT, offsetof(MeshVertex, x)},
        {1, 0, VK_FORMAT_R32G32B32A32_SFLOAT, offsetof(MeshVertex, r)},
    }};
    return create_blended_pipeline(gpu, layout, target, vector_shader(), sizeof(MeshVertex), attributes,
                                   "korvel-vector-pipeline");
}

RenderResult<DeviceHandle<VkPipeline>> create_text_pipeline(const GpuContext& gpu, VkPipelineLayout layout,
                                                           const PipelineTarget& target) {
    // Location 0 is the position and location 1 the two-float texture coordinate starting at field
    // u.
    const std::array<VkVertexInputAttributeDescription, 2> attributes{{
        {0, 0, VK_FORMAT_R32G32_SFLOAT, offsetof(text::QuadVertex, x)},
        {1, 0, VK_FORMAT_R32G32_SFLOAT, offsetof(text::QuadVertex, u)},
    }};
    return create_blended_pipeline(gpu, layout, target, text_shader(), sizeof(text::QuadVertex), attributes,
                                   "korvel-text-pipeline");
}

RenderResult<DeviceHandle<VkPipeline>> create_fractal_pipeline(const GpuContext& gpu, VkPipelineLayout layout,
                                                              const PipelineTarget& target, bool julia,
                                                              const std::string& name) {
    // Zero bindings and attributes, so the vertex shader has to produce positions from its vertex
    // index alone.
    const VkPipelineVertexInputStateCreateInfo no_vertices{
        VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO};
    const VkBool32 kind = julia ? VK_TRUE : VK_FALSE;
    // Constant ID 0 at byte offset 0, one VkBool32 wide. For julia = true the shader's constant 0
    // reads as true.
    const VkSpecializationMapEntry kind_entry{0, 0, sizeof(kind)};
    const VkSpecializationInfo constants{1, &kind_entry, sizeof(kind), &kind};
    // This is a named local because fractal_shader keeps only its c_str pointer, which
    // create_pipeline reads to build the "-vs" and "-fs" labels.
    const std::string shader_label = name + "-shader";
    return create_pipeline(gpu, layout, target,
                           {fractal_shader(shader_label.c_str()), &no_vertices, straight_alpha_blend(), &constants},
                           name + "-pipeline");
}

RenderResult<DeviceHandle<VkPipeline>> create_blit_pipeline(const GpuContext& gpu, VkPipelineLayout layout,
                                                           const PipelineTarget& target) {
    const VkPipelineVertexInputStateCreateInfo no_vertices{
        VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO};
    // Blending stays disabled, so each fragment overwrites the target pixel, but the write mask
    // still has to be set.
    VkPipelineColorBlendAttachmentState replace{};
    replace.colorWriteMask = kAllChannels;
    return create_pipeline(gpu, layout, target, {blit_shader(), &no_vertices, replace}, "korvel-blit-pipeline");
}

}  // namespace korvel::vulkan
