/*
 * DigestHasher folds 64-bit words, each paired with its position, into two lanes. Floats enter as
 * their bit patterns, and strings as a length followed by 8-byte chunks. hex finalises both lanes
 * into 32 hex digits. hash_shapes adds the item count, then for each item its variant index and
 * every field through the matching fields and add_field overloads. The digest depends on the order
 * of every add.
 */
#include "engine/frame_digest.hpp"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <tuple>

namespace korvel {
namespace {

// splitmix64's finaliser: every input bit reaches every output bit.
constexpr std::uint64_t mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
}

// Integer fields are widened to one 64-bit word each.
void add_field(DigestHasher& hash, float value) { hash.add(value); }
void add_field(DigestHasher& hash, std::uint32_t value) { hash.add(std::uint64_t{value}); }
void add_field(DigestHasher& hash, std::uint8_t value) { hash.add(std::uint64_t{value}); }
void add_field(DigestHasher& hash, const Color& color) { hash_color(hash, color); }
void add_field(DigestHasher& hash, const std::string& text) { hash.add(std::string_view(text)); }
// The size prefix keeps adjacent variable-length fields from merging into the same word stream.
void add_field(DigestHasher& hash, const SharedVector<Point>& points) {
    hash.add(std::uint64_t{points.size()});
    for (const Point& p : points) {
        hash.add(p.x);
        hash.add(p.y);
    }
}
void add_field(DigestHasher& hash, const SharedVector<PathCommand>& commands) {
    hash.add(std::uint64_t{commands.size()});
    // Every entry of c.v is added, whatever the tag.
    for (const PathCommand& c : commands) {
        hash.add(std::uint64_t{c.tag});
        for (const float v : c.v) hash.add(v);
    }
}

// Each kind's fields in declaration order.
auto fields(const prim::Circle& s) { return std::tie(s.x, s.y, s.radius, s.color); }
auto fields(const prim::Rectangle& s) { return std::tie(s.cx, s.cy, s.width, s.height, s.color); }
auto fields(const prim::Line& s) { return std::tie(s.x1, s.y1, s.x2, s.y2, s.thickness, s.color); }
auto fields(const prim::Mandelbrot& s) {
    return std::tie(s.cx, s.cy, s.zoom, s.max_iter, s.color_a, s.color_b, s.alpha);
}
auto fields(const prim::Julia& s) {
    return std::tie(s.c_re, s.c_im, s.zoom, s.max_iter, s.color_a, s.color_b, s.alpha);
}
auto fields(const prim::SphereSurface& s) { return std::tie(s.radius, s.color, s.u_steps, s.v_steps, s.thickness); }
auto fields(const prim::TorusSurface& s) {
    return std::tie(s.major_radius, s.minor_radius, s.color, s.major_segments, s.minor_segments, s.thickness);
}
auto fields(const prim::Text& s) { return std::tie(s.cx, s.cy, s.size, s.color, s.content, s.origin); }
auto fields(const prim::Polygon& s) { return std::tie(s.points, s.color); }
auto fields(const prim::Outline& s) { return std::tie(s.commands, s.color); }
auto fields(const prim::StrokedPath& s) { return std::tie(s.commands, s.color, s.thickness); }

}  // namespace

void DigestHasher::add(std::uint64_t word) {
    // The position goes in too, so that reordered values give another digest.
    const std::uint64_t m = mix(word ^ (++count_ * 0x9e3779b97f4a7c15));
    a_ = std::rotl(a_ ^ m, 29) * 0x9fb21c651e98df25;
    b_ = (std::rotl(b_, 31) + m) * 0xc2b2ae3d27d4eb4f ^ a_;
}

// Bit patterns keep 0.0f and -0.0f apart, and also NaNs with different payloads.
void DigestHasher::add(float value) { add(std::uint64_t{std::bit_cast<std::uint32_t>(value)}); }

void DigestHasher::add(std::string_view bytes) {
    add(std::uint64_t{bytes.size()});
    for (std::size_t at = 0; at < bytes.size(); at += 8) {
        std::uint64_t word = 0;
        // The last chunk is zero-padded, and the length prefix keeps "a" and "a\0" apart. memcpy
        // gives the host's byte order.
        std::memcpy(&word, bytes.data() + at, std::min<std::size_t>(8, bytes.size() - at));
        add(word);
    }
}

// hex leaves the state unchanged, so it can be called between adds. Two 16-digit halves plus the
// terminator fill the 33 bytes.
std::string DigestHasher::hex() const {
    const std::uint64_t high = mix(a_ ^ count_);
    const std::uint64_t low = mix(b_ + high);
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(high),
                  static_cast<unsigned long long>(low));
    return text;
}

void hash_color(DigestHasher& hash, const Color& color) {
    for (const float channel : {color.r, color.g, color.b, color.a}) hash.add(channel);
}

void hash_camera(DigestHasher& hash, const Camera& camera) {
    for (const float value : {camera.yaw, camera.pitch, camera.distance, camera.focal_length, camera.scale}) {
        hash.add(value);
    }
}

void hash_shapes(DigestHasher& hash, const RenderState& shapes) {
    hash.add(std::uint64_t{shapes.size()});
    for (const RenderItem& item : shapes) {
        // The variant index separates kinds whose field values coincide. std::apply then adds the
        // tied fields in declaration order.
        hash.add(std::uint64_t{item.primitive.index()});
        std::visit([&](const auto& shape) { std::apply([&](const auto&... f) { (add_field(hash, f), ...); }, fields(shape)); },
                   item.primitive);
    }
}

}  // namespace korvel
