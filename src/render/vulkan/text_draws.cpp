/*
 * Turns text items into textured quads in two steps. prepare_text_item lays out each item, finds
 * or creates a texture for its visible window, and queues the quad vertices and any new bitmap in
 * a TextFrame. finish_text_frame then copies all queued vertices and bitmaps into host buffers,
 * records where each bitmap lands for the upload copies, and closes the frame in the texture
 * cache. The resources come first from create_text_resources, and each frame must run prepare on
 * every item before its one finish call.
 */
#include "render/vulkan/text_draws.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "render/vulkan/bindings.hpp"

namespace korvel::vulkan {
namespace {

// Two triangles, 0-1-2 and 0-2-3, cover the four corners of every quad, so one buffer serves all
// text draws.
constexpr std::array<std::uint32_t, 6> kQuadIndices{0, 1, 2, 0, 2, 3};

template <class T>
void copy_into(HostBuffer& buffer, VkDeviceSize offset, const std::vector<T>& values) {
    if (values.empty()) return;  // the buffer may not exist yet
    // The caller must already have reserved at least offset plus the copied bytes.
    std::memcpy(buffer.data + offset, values.data(), values.size() * sizeof(T));
}

}  // namespace

RenderResult<TextResources> create_text_resources(const GpuContext& gpu, VkExtent2D output) {
    TextResources text;
    text.output = output;
    // Caps the side of any texture window, because a text item may lay out larger than the device
    // can hold in one image.
    text.max_texture_side = gpu.properties.limits.maxImageDimension2D;
    auto layout = create_texture_layout(gpu, "korvel-text-bgl");
    if (!layout) return std::unexpected(layout.error());
    text.layout = std::move(*layout);
    auto sampler = create_linear_sampler(gpu, "korvel-text-sampler");
    if (!sampler) return std::unexpected(sampler.error());
    text.sampler = std::move(*sampler);
    auto indices = create_host_buffer(gpu, sizeof(kQuadIndices), VK_BUFFER_USAGE_INDEX_BUFFER_BIT,
                                      VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT, "korvel-text-ib");
    if (!indices) return std::unexpected(indices.error());
    text.indices = std::move(*indices);
    // The index data is written only here and never changes afterwards.
    std::memcpy(text.indices.data, kQuadIndices.data(), sizeof(kQuadIndices));
    return text;
}

RenderResult<std::optional<TextDraw>> prepare_text_item(const GpuContext& gpu, const text::Font& font,
                                                        TextResources& text, TextFrame& frame, const TextItem& item) {
    // The shorter output side is the unit for size and placement, for example 1080 for a 1920x1080
    // output.
    const std::uint32_t m = std::min(text.output.width, text.output.height);
    const float px = text::pixel_height(item.size, m);
    const text::TextLayout layout = text::layout_text(font, item.content, px);
    if (layout.empty()) return std::nullopt;
    const Point top_left = text::quad_top_left(item.x, item.y, item.anchor, layout.width, layout.height, m);
    const text::PixelWindow window = text::visible_window(top_left, layout.width, layout.height,
                                                          {text.output.width, text.output.height},
                                                          text.max_texture_side);
    if (window.empty()) return std::nullopt;

    // Any change in content, colour, pixel height or visible window, such as text scrolling partly
    // out of frame, gives a new key and so a new texture.
    text::TextKey key{item.content, item.color, px, window};
    TextTexture* texture = text.textures.find(key);
    // Only on a cache miss is the window rasterised and queued for upload.
    if (!texture) {
        auto created = create_text_texture(gpu, {window.width, window.height}, text.layout.get(), text.sampler.get());
        if (!created) return std::unexpected(created.error());
        frame.new_bitmaps.push_back(
            {created->image.image.get(), text::rasterize_window(font, layout, item.color, window)});
        texture = &text.textures.add(std::move(key), std::move(*created));
    }
    // The offset is the number of vertices already queued, for example 8 after two earlier
    // four-vertex quads.
    const auto first_vertex = static_cast<std::int32_t>(frame.quads.size());
    const text::TextQuad quad = text::window_quad(top_left, window, m);
    frame.quads.insert(frame.quads.end(), quad.begin(), quad.end());
    return TextDraw{texture->set, first_vertex};
}

RenderStatus finish_text_frame(const GpuContext& gpu, TextResources& text, TextFrame&& frame) {
    if (auto s = reserve_host_buffer(gpu, text.vertices, frame.quads.size() * sizeof(text::QuadVertex),
                                     VK_BUFFER_USAGE_VERTEX_BUFFER_BIT, "korvel-text-vb");
        !s) {
        return s;
    }
    // With no quads, nothing is copied and the vertex buffer may not exist.
    copy_into(text.vertices, 0, frame.quads);

    VkDeviceSize upload_bytes = 0;
    for (const TextFrame::NewBitmap& b : frame.new_bitmaps) upload_bytes += b.bitmap.rgba.size();
    if (auto s = reserve_host_buffer(gpu, text.upload, upload_bytes, VK_BUFFER_USAGE_TRANSFER_SRC_BIT,
                                     "korvel-text-upload");
        !s) {
        return s;
    }
    // Only this frame's new bitmaps are uploaded, and the previous list is dropped.
    text.uploads.clear();
    VkDeviceSize offset = 0;  // RGBA rows keep every offset a multiple of the 4-byte texel
    // Bitmaps are packed back to back. For example, a 10x4 bitmap (160 bytes) and then an 8x2 one
    // put their offsets at 0 and 160.
    for (const TextFrame::NewBitmap& b : frame.new_bitmaps) {
        copy_into(text.upload, offset, b.bitmap.rgba);
        text.uploads.push_back({b.image, {b.bitmap.width, b.bitmap.height}, offset});
        offset += b.bitmap.rgba.size();
    }
    // Textures of the last frame that this one did not take are released here.
    text.textures.end_frame();
    return {};
}

}  // namespace korvel::vulkan
