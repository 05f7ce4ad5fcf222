#pragma once
// Text items of a frame, each drawn as one textured quad. A texture is kept from one frame to
// the next while the next frame draws the same pixels with it, so unchanged text is neither
// rasterised nor uploaded again; textures a frame does not use are released after it.
#include "render/vulkan/vulkan_api.hpp"

#include <cstdint>
#include <optional>
#include <vector>

#include "draw/draw_item.hpp"
#include "render/render_error.hpp"
#include "render/vulkan/device_handle.hpp"
#include "render/vulkan/gpu_context.hpp"
#include "render/vulkan/memory.hpp"
#include "render/vulkan/text_textures.hpp"
#include "text/font.hpp"
#include "text/text_bitmap.hpp"
#include "text/text_cache.hpp"
#include "text/text_quad.hpp"

namespace korvel::vulkan {

// Bind group 1 = `set`; 6 indices of the shared quad index buffer from vertex `vertex_offset`.
struct TextDraw {
    VkDescriptorSet set;
    std::int32_t vertex_offset;
};

// The renderer's text resources for one render call.
struct TextResources {
    VkExtent2D output{};                       // the output size; the drawing target is twice it
    std::uint32_t max_texture_side = 0;        // the device's largest 2D texture
    DeviceHandle<VkDescriptorSetLayout> layout;  // "korvel-text-bgl"
    DeviceHandle<VkSampler> sampler;             // "korvel-text-sampler"
    HostBuffer indices;                        // "korvel-text-ib": 0 1 2 0 2 3, shared by every quad
    HostBuffer vertices;                       // "korvel-text-vb": the frame's quads, grown as needed
    HostBuffer upload;                         // "korvel-text-upload": bitmaps of new textures
    std::vector<TextUpload> uploads;           // the frame's copies out of `upload`
    text::TextCache<TextTexture> textures;     // the textures of this frame and the last
};

RenderResult<TextResources> create_text_resources(const GpuContext& gpu, VkExtent2D output);

// A frame's text work before it goes into the buffers.
struct TextFrame {
    struct NewBitmap {
        VkImage image;
        text::TextBitmap bitmap;
    };
    std::vector<text::QuadVertex> quads;
    std::vector<NewBitmap> new_bitmaps;
};

// Prepares one text item; nothing when it shows no pixels (empty text, or wholly outside the frame).
RenderResult<std::optional<TextDraw>> prepare_text_item(const GpuContext& gpu, const text::Font& font,
                                                        TextResources& text, TextFrame& frame, const TextItem& item);

// Writes the frame's quads and new bitmaps into the buffers and keeps the frame's textures for
// the next one. The previous frame must have finished with the buffers and textures.
RenderStatus finish_text_frame(const GpuContext& gpu, TextResources& text, TextFrame&& frame);

}  // namespace korvel::vulkan
