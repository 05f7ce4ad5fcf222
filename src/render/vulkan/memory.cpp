/*
 * Allocates device memory for buffers and images and binds it, then builds host-mapped buffers and
 * 2D images on top of that. find_memory_type picks a type index, allocate_memory allocates
 * requirements.size bytes of that type, and back_with_memory binds the result at offset 0.
 * back_with_memory works for a buffer or an image through overloads chosen by the resource type.
 * create_host_buffer maps the whole allocation once and keeps the pointer. reserve_host_buffer
 * grows such a buffer by replacing it with one at least twice as large.
 */
#include "render/vulkan/memory.hpp"

#include <algorithm>

#include "render/vulkan/labels.hpp"
#include "render/vulkan/vk_result.hpp"

namespace korvel::vulkan {
namespace {

// When no type fits, the error names the resource's label. The allocation itself is labelled with
// the label plus "-memory".
RenderResult<DeviceHandle<VkDeviceMemory>> allocate_memory(const GpuContext& gpu,
                                                           const VkMemoryRequirements& requirements,
                                                           VkMemoryPropertyFlags required,
                                                           VkMemoryPropertyFlags preferred, const std::string& label) {
    const std::optional<std::uint32_t> type =
        find_memory_type(gpu.memory_properties, requirements.memoryTypeBits, required, preferred);
    if (!type) {
        return std::unexpected(RenderError{render_error::GpuOperationFailed{"no suitable memory type for " + label}});
    }
    VkMemoryAllocateInfo info{VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO};
    info.allocationSize = requirements.size;
    info.memoryTypeIndex = *type;
    return create_labelled(gpu, vkAllocateMemory, info, label + "-memory");
}

// These overloads give back_with_memory one spelling for buffers and images alike.
VkMemoryRequirements requirements_of(VkDevice device, VkBuffer buffer) {
    VkMemoryRequirements requirements;
    vkGetBufferMemoryRequirements(device, buffer, &requirements);
    return requirements;
}
VkMemoryRequirements requirements_of(VkDevice device, VkImage image) {
    VkMemoryRequirements requirements;
    vkGetImageMemoryRequirements(device, image, &requirements);
    return requirements;
}
// Every resource gets an allocation of its own, so it is always bound at offset 0.
VkResult bind(VkDevice device, VkBuffer buffer, VkDeviceMemory memory) {
    return vkBindBufferMemory(device, buffer, memory, 0);
}
VkResult bind(VkDevice device, VkImage image, VkDeviceMemory memory) {
    return vkBindImageMemory(device, image, memory, 0);
}

// Allocates the memory of a buffer or image and binds it.
template <class Resource>
RenderResult<DeviceHandle<VkDeviceMemory>> back_with_memory(const GpuContext& gpu, Resource resource,
                                                            VkMemoryPropertyFlags required,
                                                            VkMemoryPropertyFlags preferred, const std::string& label) {
    auto memory = allocate_memory(gpu, requirements_of(gpu.device, resource), required, preferred, label);
    if (!memory) return memory;
    if (const VkResult r = bind(gpu.device, resource, memory->get()); r != VK_SUCCESS) {
        return gpu_failure("binding memory of " + label, r);
    }
    return memory;
}

}  // namespace

std::optional<std::uint32_t> find_memory_type(const VkPhysicalDeviceMemoryProperties& properties,
                                              std::uint32_t allowed_types, VkMemoryPropertyFlags required,
                                              VkMemoryPropertyFlags preferred) {
    // Example: allowed types 0b0110, required HOST_VISIBLE, preferred DEVICE_LOCAL. Suppose type 1
    // is host-visible only and type 2 is host-visible and device-local. The loop returns 2;
    // without type 2 it would return the fallback 1.
    std::optional<std::uint32_t> fallback;
    for (std::uint32_t i = 0; i < properties.memoryTypeCount; ++i) {
        const VkMemoryPropertyFlags flags = properties.memoryTypes[i].propertyFlags;
        // Bit i of allowed_types stands for memory type i. Types that are not allowed, or that
        // lack any required flag, are skipped.
        if (!(allowed_types & (1u << i)) || (flags & required) != required) continue;
        if ((flags & preferred) == preferred) return i;
        if (!fallback) fallback = i;
    }
    return fallback;
}

// The memory must be host-visible and coherent, so CPU writes through `data` need no flush.
// `preferred` only ranks the types that already meet that requirement.
RenderResult<HostBuffer> create_host_buffer(const GpuContext& gpu, VkDeviceSize size, VkBufferUsageFlags usage,
                                            VkMemoryPropertyFlags preferred, const std::string& label) {
    VkBufferCreateInfo info{VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO};
    info.size = size;
    info.usage = usage;
    info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    auto buffer = create_labelled(gpu, vkCreateBuffer, info, label);
    if (!buffer) return std::unexpected(buffer.error());
    auto memory = back_with_memory(gpu, buffer->get(),
                                   VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT,
                                   preferred, label);
    if (!memory) return std::unexpected(memory.error());
    void* mapped = nullptr;
    // The whole allocation stays mapped, while the HostBuffer records the requested size rather
    // than the allocation size.
    if (const VkResult r = vkMapMemory(gpu.device, memory->get(), 0, VK_WHOLE_SIZE, 0, &mapped); r != VK_SUCCESS) {
        return gpu_failure("mapping " + label, r);
    }
    return HostBuffer{std::move(*memory), std::move(*buffer), static_cast<std::byte*>(mapped), size};
}

RenderStatus reserve_host_buffer(const GpuContext& gpu, HostBuffer& buffer, VkDeviceSize bytes,
                                 VkBufferUsageFlags usage, const std::string& label) {
    // Example: with a size of 1000, asking for 800 keeps the buffer, asking for 1500 gives 2000,
    // and asking for 5000 gives 5000. With a size of 0, the first nonzero request gives exactly
    // that many bytes.
    if (bytes <= buffer.size) return {};
    const VkDeviceSize size = std::max(bytes, 2 * buffer.size);
    // The old buffer is freed before the new one is allocated, so the two never hold memory at
    // once. If the allocation fails, `buffer` is left empty with a size of 0, and the next call
    // allocates again.
    buffer = HostBuffer{};  // frees the old one before allocating the larger one
    auto grown = create_host_buffer(gpu, size, usage, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT, label);
    if (!grown) return std::unexpected(grown.error());
    buffer = std::move(*grown);
    return {};
}

RenderResult<GpuImage> create_image(const GpuContext& gpu, const ImageShape& shape, const std::string& label) {
    VkImageCreateInfo info{VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO};
    info.imageType = VK_IMAGE_TYPE_2D;
    info.format = shape.format;
    info.extent = {shape.extent.width, shape.extent.height, 1};
    info.mipLevels = 1;
    info.arrayLayers = 1;
    info.samples = shape.samples;
    info.tiling = VK_IMAGE_TILING_OPTIMAL;
    info.usage = shape.usage;
    info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    info.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    auto image = create_labelled(gpu, vkCreateImage, info, label);
    if (!image) return std::unexpected(image.error());
    // The image requires no memory flags and only prefers device-local memory.
    auto memory = back_with_memory(gpu, image->get(), 0, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT, label);
    if (!memory) return std::unexpected(memory.error());
    VkImageViewCreateInfo view_info{VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO};
    view_info.image = image->get();
    view_info.viewType = VK_IMAGE_VIEW_TYPE_2D;
    view_info.format = shape.format;
    // The view covers the color aspect of mip level 0 and array layer 0, one level and one layer.
    view_info.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
    auto view = create_labelled(gpu, vkCreateImageView, view_info, label + "-view");
    if (!view) return std::unexpected(view.error());
    return GpuImage{std::move(*memory), std::move(*image), std::move(*view)};
}

}  // namespace korvel::vulkan
