/*
 * Creates the GPU side of a text bitmap and records its upload. Each texture owns its image, a
 * descriptor pool sized for exactly one set, and that set, which binds the image view with a
 * shared sampler. record_text_uploads moves all images to transfer layout together, copies each
 * one from its offset in the upload buffer, then moves all of them to shader-read layout for the
 * fragment stage.
 */
#include "render/vulkan/text_textures.hpp"

#include <array>
#include <vector>

#include "render/vulkan/bindings.hpp"

namespace korvel::vulkan {
namespace {

VkImageMemoryBarrier layout_change(VkImage image, VkImageLayout from, VkImageLayout to, VkAccessFlags src_access,
                                   VkAccessFlags dst_access) {
    // Covers only the colour aspect, mip level 0 and layer 0. Queue families are ignored, so no
    // ownership transfer takes place.
    VkImageMemoryBarrier barrier{VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER};
    barrier.srcAccessMask = src_access;
    barrier.dstAccessMask = dst_access;
    barrier.oldLayout = from;
    barrier.newLayout = to;
    barrier.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.image = image;
    barrier.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
    return barrier;
}

void record_barriers(VkCommandBuffer commands, VkPipelineStageFlags from, VkPipelineStageFlags to,
                     const std::vector<VkImageMemoryBarrier>& barriers) {
    // The barrier uses no dependency flags and includes no global or buffer barriers.
    vkCmdPipelineBarrier(commands, from, to, 0, 0, nullptr, 0, nullptr, static_cast<std::uint32_t>(barriers.size()),
                         barriers.data());
}

}  // namespace

RenderResult<TextTexture> create_text_texture(const GpuContext& gpu, VkExtent2D extent, VkDescriptorSetLayout layout,
                                              VkSampler sampler) {
    TextTexture texture;
    auto image = create_image(gpu,
                              {kTextFormat, extent, VK_SAMPLE_COUNT_1_BIT,
                               VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT},
                              "korvel-text-atlas");
    if (!image) return std::unexpected(image.error());
    texture.image = std::move(*image);
    const std::array<VkDescriptorPoolSize, 2> sizes{{
        {VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE, 1},
        {VK_DESCRIPTOR_TYPE_SAMPLER, 1},
    }};
    // Room for one sampled image and one sampler in at most one set.
    auto pool = create_descriptor_pool(gpu, sizes, 1, "korvel-text-pool");
    if (!pool) return std::unexpected(pool.error());
    texture.pool = std::move(*pool);
    auto set = allocate_set(gpu, texture.pool.get(), layout, "korvel-text-bg");
    if (!set) return std::unexpected(set.error());
    texture.set = *set;
    // Binds this texture's view with the sampler shared by every text texture.
    write_texture_set(gpu, texture.set, texture.image.view.get(), sampler);
    return texture;
}

void record_text_uploads(VkCommandBuffer commands, VkBuffer source, std::span<const TextUpload> uploads) {
    // With nothing to upload, no barriers are recorded either.
    if (uploads.empty()) return;
    std::vector<VkImageMemoryBarrier> to_copy;
    std::vector<VkImageMemoryBarrier> to_sample;
    for (const TextUpload& upload : uploads) {
        // Starting from UNDEFINED discards the old contents, which is allowed because the copy
        // overwrites the whole image.
        to_copy.push_back(layout_change(upload.image, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                                        0, VK_ACCESS_TRANSFER_WRITE_BIT));
        to_sample.push_back(layout_change(upload.image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                                          VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_ACCESS_TRANSFER_WRITE_BIT,
                                          VK_ACCESS_SHADER_READ_BIT));
    }
    // Every layout change goes into one call before any copy. There is no earlier access to wait
    // for, hence top-of-pipe and no source access.
    record_barriers(commands, VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT, to_copy);
    for (const TextUpload& upload : uploads) {
        VkBufferImageCopy copy{};
        copy.bufferOffset = upload.offset;  // rows tightly packed: row length and image height 0
        // Writes mip level 0 of layer 0, matching the barriers.
        copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
        copy.imageExtent = {upload.extent.width, upload.extent.height, 1};
        vkCmdCopyBufferToImage(commands, source, upload.image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &copy);
    }
    // Makes the transfer writes visible to fragment shader reads and leaves every image in
    // shader-read layout.
    record_barriers(commands, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT, to_sample);
}

}  // namespace korvel::vulkan
