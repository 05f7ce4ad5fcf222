#pragma once
// Turning the script's animation objects into the Animation a play() records, with the
// checks against the scene's registry (the shapes present before that play).
#include <span>
#include <variant>
#include <vector>

#include "engine/animation.hpp"
#include "engine/error.hpp"

namespace korvel {

// What a FadeIn, FadeOut, Transform or ShowCreation object stores. For Transform, `source`
// is the `from` record as extracted when the object was built.
using VisualAnimation = std::variant<anim::FadeIn, anim::FadeOut, anim::Transform, anim::ShowCreation>;

// The other kinds of item a list passed to play() may hold.
struct ValueOrCameraAnimation {};  // AnimateValue, AnimateCamera: refused inside a list
struct NotAnAnimation {};          // anything else
using PlayItem = std::variant<VisualAnimation, ValueOrCameraAnimation, NotAnAnimation>;

// ShowCreation's constructor rule: the flattened target must not be empty.
Result<anim::ShowCreation> make_show_creation(std::vector<ShapeRecord> targets);

// TypeError for an object play() does not know as an animation.
std::unexpected<Error> not_an_animation_error();

// A single visual animation: the presence checks of its kind, then the segment's Animation
// (a Transform's source becomes the registered record of the `from` shape).
Result<Animation> build_animation(std::span<const ShapeRecord> registry, const VisualAnimation& stored);

// play() with a list: emptiness, lag_ratio, then item by item (kind, presence checks, ids shared
// with an earlier item), every item checked against the same registry. Children run over windows
// staggered by lag_ratio.
Result<Animation> build_grouped_animation(std::span<const ShapeRecord> registry, std::span<const PlayItem> items,
                                          float lag_ratio);

}  // namespace korvel
