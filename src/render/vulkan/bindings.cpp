/*
 * Builds the descriptor set layouts, sampler, pool and sets the pipelines bind, and writes
 * resources into those sets. A layout fixes which bindings a set has; a pool is created with room
 * for a count of sets, allocate_set takes one set from it for a given layout, and the write
 * functions then point that set's bindings at a buffer, or at an image view and a sampler.
 * Layouts, samplers and pools are returned owned by DeviceHandle; a set is returned as a raw
 * handle. Every created object gets the caller's label for debugging tools.
 */
#include "render/vulkan/bindings.hpp"

#include <array>

#include "render/vulkan/labels.hpp"
#include "render/vulkan/vk_result.hpp"

namespace korvel::vulkan {
namespace {

// Shared by every layout builder: the bindings span is only read during creation, so callers may
// pass a local array.
RenderResult<DeviceHandle<VkDescriptorSetLayout>> create_layout(
    const GpuContext& gpu, std::span<const VkDescriptorSetLayoutBinding> bindings, const std::string& label) {
    VkDescriptorSetLayoutCreateInfo info{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO};
    info.bindingCount = static_cast<std::uint32_t>(bindings.size());
    info.pBindings = bindings.data();
    return create_labelled(gpu, vkCreateDescriptorSetLayout, info, label);
}

}  // namespace

RenderResult<DeviceHandle<VkDescriptorSetLayout>> create_uniform_layout(const GpuContext& gpu) {
    // Binding entries read: binding number, descriptor type, descriptor count, stages, no
    // immutable samplers.
    const std::array<VkDescriptorSetLayoutBinding, 1> bindings{{
        {0, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, 1, VK_SHADER_STAGE_VERTEX_BIT, nullptr},
    }};
    return create_layout(gpu, bindings, "korvel-uniform-bgl");
}

RenderResult<DeviceHandle<VkDescriptorSetLayout>> create_fractal_layout(const GpuContext& gpu) {
    // A dynamic uniform buffer lets one set and one buffer serve many draws, each draw passing its
    // own offset when the set is bound.
    const std::array<VkDescriptorSetLayoutBinding, 1> bindings{{
        {0, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER_DYNAMIC, 1, VK_SHADER_STAGE_FRAGMENT_BIT, nullptr},
    }};
    return create_layout(gpu, bindings, "korvel-compute-bgl");
}

RenderResult<DeviceHandle<VkDescriptorSetLayout>> create_texture_layout(const GpuContext& gpu,
                                                                       const std::string& label) {
    // Image and sampler are separate bindings, so write_texture_set fills the two with separate
    // writes.
    const std::array<VkDescriptorSetLayoutBinding, 2> bindings{{
        {0, VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE, 1, VK_SHADER_STAGE_FRAGMENT_BIT, nullptr},
        {1, VK_DESCRIPTOR_TYPE_SAMPLER, 1, VK_SHADER_STAGE_FRAGMENT_BIT, nullptr},
    }};
    return create_layout(gpu, bindings, label);
}

RenderResult<DeviceHandle<VkSampler>> create_linear_sampler(const GpuContext& gpu, const std::string& label) {
    VkSamplerCreateInfo info{VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO};
    info.magFilter = VK_FILTER_LINEAR;
    info.minFilter = VK_FILTER_LINEAR;
    // With linear filtering within a level and nearest between levels, a draw reads one mip level.
    info.mipmapMode = VK_SAMPLER_MIPMAP_MODE_NEAREST;
    info.addressModeU = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    info.addressModeV = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    info.addressModeW = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    info.minLod = 0.0f;
    // A high maxLod leaves every mip level of a texture reachable.
    info.maxLod = 32.0f;
    info.maxAnisotropy = 1.0f;
    return create_labelled(gpu, vkCreateSampler, info, label);
}

RenderResult<DeviceHandle<VkDescriptorPool>> create_descriptor_pool(const GpuContext& gpu,
                                                                   std::span<const VkDescriptorPoolSize> sizes,
                                                                   std::uint32_t max_sets, const std::string& label) {
    // maxSets and the per-type counts both limit the pool; allocate_set fails once either is used
    // up.
    VkDescriptorPoolCreateInfo info{VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO};
    info.maxSets = max_sets;
    info.poolSizeCount = static_cast<std::uint32_t>(sizes.size());
    info.pPoolSizes = sizes.data();
    return create_labelled(gpu, vkCreateDescriptorPool, info, label);
}

RenderResult<VkDescriptorSet> allocate_set(const GpuContext& gpu, VkDescriptorPool pool,
                                           VkDescriptorSetLayout layout, const std::string& label) {
    VkDescriptorSetAllocateInfo info{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO};
    info.descriptorPool = pool;
    info.descriptorSetCount = 1;
    info.pSetLayouts = &layout;
    VkDescriptorSet set = VK_NULL_HANDLE;
    // A failure is reported with the set's label, for example "allocating
    // korvel-julia-bind-group".
    if (const VkResult r = vkAllocateDescriptorSets(gpu.device, &info, &set); r != VK_SUCCESS) {
        return gpu_failure("allocating " + label, r);
    }
    // The label is set only after a successful allocation, when there is a handle to name.
    set_label(gpu, set, label);
    return set;
}

namespace {

// Always writes binding 0 from offset 0 of the buffer; for a dynamic uniform the draw's offset is
// added when the set is bound.
void write_buffer_set(const GpuContext& gpu, VkDescriptorSet set, VkDescriptorType type, VkBuffer buffer,
                      VkDeviceSize range) {
    const VkDescriptorBufferInfo info{buffer, 0, range};
    VkWriteDescriptorSet write{VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET};
    write.dstSet = set;
    write.dstBinding = 0;
    write.descriptorCount = 1;
    write.descriptorType = type;
    write.pBufferInfo = &info;
    vkUpdateDescriptorSets(gpu.device, 1, &write, 0, nullptr);
}

}  // namespace

void write_uniform_set(const GpuContext& gpu, VkDescriptorSet set, VkBuffer uniform_buffer) {
    // VK_WHOLE_SIZE exposes the buffer from offset 0 to its end, so the binding follows the
    // buffer's own size.
    write_buffer_set(gpu, set, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, uniform_buffer, VK_WHOLE_SIZE);
}

void write_dynamic_uniform_set(const GpuContext& gpu, VkDescriptorSet set, VkBuffer buffer, VkDeviceSize block_size) {
    // The range is one block, not the whole buffer: each draw's dynamic offset selects which block
    // the shader reads.
    write_buffer_set(gpu, set, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER_DYNAMIC, buffer, block_size);
}

void write_texture_set(const GpuContext& gpu, VkDescriptorSet set, VkImageView texture, VkSampler sampler) {
    // The sampled-image write carries no sampler; the image must be in the shader-read layout
    // whenever a draw reads it.
    const VkDescriptorImageInfo image{VK_NULL_HANDLE, texture, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL};
    // A sampler-only write ignores the image view and layout, so they are left empty.
    const VkDescriptorImageInfo filter{sampler, VK_NULL_HANDLE, VK_IMAGE_LAYOUT_UNDEFINED};
    std::array<VkWriteDescriptorSet, 2> writes{};
    for (std::uint32_t binding = 0; binding < 2; ++binding) {
        writes[binding].sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET;
        writes[binding].dstSet = set;
        writes[binding].dstBinding = binding;
        writes[binding].descriptorCount = 1;
    }
    writes[0].descriptorType = VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE;
    writes[0].pImageInfo = &image;
    writes[1].descriptorType = VK_DESCRIPTOR_TYPE_SAMPLER;
    writes[1].pImageInfo = &filter;
    // Both bindings are updated in one call; the two info structs only need to live until it
    // returns.
    vkUpdateDescriptorSets(gpu.device, static_cast<std::uint32_t>(writes.size()), writes.data(), 0, nullptr);
}

}  // namespace korvel::vulkan
