#pragma once
// What a timeline segment does to the shape list while it plays, and what it leaves behind.
#include <variant>
#include <vector>

#include "engine/rate_function.hpp"
#include "engine/shape_list.hpp"
#include "engine/shape_record.hpp"

namespace korvel {

namespace anim {

// Adds the target, its opacity raised with the progress.
struct FadeIn {
    ShapeRecord target;
};
// Lowers the target's opacity, then removes it.
struct FadeOut {
    ShapeRecord target;
};
// Morphs `source` into `target`. In a segment, `source` is the scene's record of the shape
// being transformed; the shape keeps that record's id throughout and afterwards.
struct Transform {
    ShapeRecord source;
    ShapeRecord target;
};
// A pause: every frame shows exactly these shapes.
struct Wait {
    ShapeList shapes;
};
// Draws the targets progressively, each over its own staggered window.
struct ShowCreation {
    std::vector<ShapeRecord> targets;
};
struct GroupChild;
// Children applied in order, each over its window of the segment's progress.
struct Group {
    std::vector<GroupChild> children;
};

}  // namespace anim

using Animation =
    std::variant<anim::FadeIn, anim::FadeOut, anim::Transform, anim::Wait, anim::ShowCreation, anim::Group>;

namespace anim {

struct GroupChild {
    Animation animation;
    float window_start = 0.0f;
    float window_end = 1.0f;
};

}  // namespace anim

// The shape list while the animation runs, at eased progress p.
std::vector<ShapeRecord> apply_at(const Animation& animation, std::vector<ShapeRecord> shapes, float p);

// The shape list the animation leaves behind when its segment eases with `rate`: effects of a
// rate that ends at 0 (there_and_back and the like) do not persist.
std::vector<ShapeRecord> final_state(const Animation& animation, std::vector<ShapeRecord> shapes, RateFunction rate);

}  // namespace korvel
