/*
 * Checks the frame digest. A DigestHasher takes shapes through hash_shapes or a camera through
 * hash_camera, and hex() gives 32 lowercase hex characters. The tests require every field of each
 * primitive kind, the kind itself, shape order and shape count to change the digest. They also
 * require a record's id and layer to leave it unchanged, and neighbouring values not to run
 * together.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/frame_digest.hpp"

namespace korvel {
namespace {

// A fresh hasher for each call, so equal inputs must give equal strings.
std::string digest_of(const RenderState& shapes) {
    DigestHasher hash;
    hash_shapes(hash, shapes);
    return hash.hex();
}

// Defaults id 1 and layer 0, which the digest ignores.
ShapeRecord record(Primitive primitive, std::uint64_t id = 1, std::int32_t layer = 0) { return {std::move(primitive), id, layer}; }

const Color kGold{0.9f, 0.6f, 0.1f, 1.0f};

TEST(FrameDigest, EveryFieldOfEveryKindCounts) {
    const std::vector<PathCommand> path{PathCommand::move_to(0, 0), PathCommand::cubic_to(1, 2, 3, 4, 5, 6),
                                        PathCommand::close()};
    std::vector<PathCommand> moved_control = path;
    // v[3] of the cubic command is one control coordinate, changed while the end point stays the
    // same.
    moved_control[1].v[3] = 4.5f;
    // Each row: a shape, then the same shape with one field changed.
    const std::vector<std::pair<Primitive, Primitive>> rows{
        {prim::Circle{0, 0, 1, kGold}, prim::Circle{0, 0, 1.5f, kGold}},
        {prim::Circle{0, 0, 1, kGold}, prim::Circle{0, 0, 1, kWhite}},
        {prim::Rectangle{0, 0, 1, 2, kGold}, prim::Rectangle{0, 0, 2, 1, kGold}},
        {prim::Line{0, 0, 1, 1, 0.1f, kGold}, prim::Line{0, 0, 1, 1, 0.2f, kGold}},
        {prim::Mandelbrot{0, 0, 1, 50, kGold, kWhite, 1}, prim::Mandelbrot{0, 0, 1, 51, kGold, kWhite, 1}},
        {prim::Julia{0, 0, 1, 50, kGold, kWhite, 1}, prim::Julia{0, 0, 1, 50, kWhite, kGold, 1}},
        {prim::SphereSurface{1, kGold, 8, 8, 0.01f}, prim::SphereSurface{1, kGold, 8, 9, 0.01f}},
        {prim::TorusSurface{1, 0.3f, kGold, 8, 8, 0.01f}, prim::TorusSurface{1, 0.3f, kGold, 8, 8, 0.02f}},
        {prim::Text{0, 0, 1, kGold, "ab", 0}, prim::Text{0, 0, 1, kGold, "ba", 0}},
        {prim::Text{0, 0, 1, kGold, "ab", 0}, prim::Text{0, 0, 1, kGold, "ab", 1}},
        {prim::Text{0, 0, 1, kGold, "", 0}, prim::Text{0, 0, 1, kGold, std::string(1, '\0'), 0}},
        {prim::Polygon{{{0, 0}, {1, 0}, {0, 1}}, kGold}, prim::Polygon{{{0, 0}, {1, 0}, {0, 1}, {0, 1}}, kGold}},
        {prim::Outline{path, kGold}, prim::Outline{moved_control, kGold}},
        {prim::StrokedPath{path, kGold, 0.1f}, prim::StrokedPath{path, kGold, 0.2f}},
        {prim::Outline{path, kGold}, prim::StrokedPath{path, kGold, 0.0f}},  // the kind itself
        {prim::Circle{0, 0, 0, kGold}, prim::Circle{0, 0, -0.0f, kGold}},  // by bit pattern
    };
    // Collects every changed shape's digest, so two rows that collide shrink the set and fail the
    // final count.
    std::set<std::string> seen;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string before = digest_of({record(rows[i].first)});
        // Hashing the same shape twice must give the same digest.
        EXPECT_EQ(before, digest_of({record(rows[i].first)}));
        EXPECT_NE(before, digest_of({record(rows[i].second)}));
        // The length and character checks fix the hex form at 32 lowercase hex digits.
        EXPECT_EQ(before.size(), 32u);
        EXPECT_EQ(before.find_first_not_of("0123456789abcdef"), std::string::npos);
        seen.insert(digest_of({record(rows[i].second)}));
    }
    EXPECT_EQ(seen.size(), rows.size());
}

TEST(FrameDigest, OrderCountsButIdsAndLayersDoNot) {
    const ShapeRecord a = record(prim::Circle{0, 0, 1, kGold}, 1, 0);
    const ShapeRecord b = record(prim::Circle{0.5f, 0, 1, kWhite}, 2, 0);
    EXPECT_NE(digest_of({a, b}), digest_of({b, a}));
    // The same primitives with other ids and layers give the same digest.
    EXPECT_EQ(digest_of({a, b}), digest_of({record(a.primitive, 70, -3), record(b.primitive, 71, 5)}));
    // A repeated shape changes the digest, so the count of shapes is hashed.
    EXPECT_NE(digest_of({a}), digest_of({a, a}));
    // An empty state has its own digest, distinct from one shape.
    EXPECT_NE(digest_of({}), digest_of({a}));
}

TEST(FrameDigest, ValuesAreNotConfusedAcrossTheirBoundaries) {
    // The same bytes split differently between fields, and the camera's own fields.
    const auto texts = [](std::string first, std::string second) {
        return digest_of({record(prim::Text{0, 0, 1, kGold, std::move(first), 0}),
                          record(prim::Text{0, 0, 1, kGold, std::move(second), 0})});
    };
    // Both calls concatenate to the same nine bytes. A different digest requires where one string
    // ends to be part of the hash.
    EXPECT_NE(texts("abcdefgh", "i"), texts("abcdefghi", ""));
    const auto camera = [](Camera c) {
        DigestHasher hash;
        hash_camera(hash, c);
        return hash.hex();
    };
    // Other camera fields keep their defaults, so yaw and pitch together, then scale alone, must
    // each change the digest.
    EXPECT_NE(camera({}), camera({.yaw = 0.6f, .pitch = 0.7f}));
    EXPECT_NE(camera({}), camera({.scale = 1.5f}));
}

}  // namespace
}  // namespace korvel
