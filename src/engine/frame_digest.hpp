#pragma once
// Digests of what decides a frame's pixels: equal digests mean equal frames, so a chunk of
// frames whose digests match a stored video of them need not be rendered again.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/camera.hpp"
#include "engine/color.hpp"
#include "engine/shape_record.hpp"

namespace korvel {

// A 128-bit hash fed one value at a time. Not cryptographic: it tells apart frames of honest
// scripts, it does not resist one built to collide.
class DigestHasher {
public:
    void add(std::uint64_t word);
    // By bit pattern: 0 and -0 differ (their pixels do not, so at worst a frame is redrawn).
    void add(float value);
    void add(std::string_view bytes);
    // 32 lower-case hex digits.
    std::string hex() const;

private:
    std::uint64_t a_ = 0x6a09e667f3bcc908;
    std::uint64_t b_ = 0xbb67ae8584caa73b;
    std::uint64_t count_ = 0;
};

void hash_color(DigestHasher& hash, const Color& color);
void hash_camera(DigestHasher& hash, const Camera& camera);
// The shapes' kinds and fields in order. Shape ids and layers only decide the order, which the
// sequence already records, so they stay out: the same script gives the same digests in a
// process that numbered other shapes first.
void hash_shapes(DigestHasher& hash, const RenderState& shapes);

}  // namespace korvel
