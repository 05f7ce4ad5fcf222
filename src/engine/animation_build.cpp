/*
 * Checks the script's visual animation objects against the registry of shapes present before a
 * play() and turns them into the Animation that segment records. build_animation passes each
 * object to the build overload for its kind, which returns either a value error or the animation.
 * build_grouped_animation runs the same checks item by item against one unchanging registry,
 * refuses ids reused across items, and gives each child a staggered window. The first failing
 * check decides the result, and no partial group is returned.
 */
#include "engine/animation_build.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <unordered_set>

#include "engine/registry.hpp"
#include "engine/stagger.hpp"

namespace korvel {

namespace {

Result<Animation> build(std::span<const ShapeRecord> registry, const anim::FadeIn& fade) {
    // A FadeIn may only bring in an id the scene lacks; apply appends it without looking for
    // duplicates.
    if (contains_shape_id(registry, fade.target.shape_id)) {
        return value_error("FadeIn target is already present in the scene");
    }
    return fade;
}

Result<Animation> build(std::span<const ShapeRecord> registry, const anim::FadeOut& fade) {
    if (!contains_shape_id(registry, fade.target.shape_id)) {
        return value_error("FadeOut target is not present in the scene");
    }
    return fade;
}

Result<Animation> build(std::span<const ShapeRecord> registry, const anim::Transform& transform) {
    const std::uint64_t from_id = transform.source.shape_id;
    // The source record is looked up by id, so the built Transform starts from the scene's current
    // record rather than from the one captured when the object was built.
    const auto current = std::ranges::find(registry, from_id, &ShapeRecord::shape_id);
    if (current == registry.end()) return value_error("Transform source is not present in the scene");
    const std::uint64_t to_id = transform.target.shape_id;
    // A target with the source's id morphs in place. A different target id must be absent from the
    // scene, yet the built Transform still uses the source id.
    if (to_id != from_id && contains_shape_id(registry, to_id)) {
        return value_error("Transform target is already present in the scene");
    }
    return anim::Transform{*current, transform.target};
}

Result<Animation> build(std::span<const ShapeRecord> registry, const anim::ShowCreation& creation) {
    // Duplicate ids within the targets are refused before any target is checked against the
    // registry.
    if (auto s = check_unique_ids(creation.targets, "ShowCreation target"); !s) return std::unexpected(s.error());
    for (const ShapeRecord& target : creation.targets) {
        if (contains_shape_id(registry, target.shape_id)) {
            return value_error("ShowCreation target is already present in the scene");
        }
    }
    return creation;
}

// The ids a child acts on, for the rule that two children never share one.
std::vector<std::uint64_t> target_ids(const VisualAnimation& stored) {
    // A Transform is keyed by its source id only, FadeIn and FadeOut by their target id, and
    // ShowCreation by every target id.
    return std::visit(
        [](const auto& a) -> std::vector<std::uint64_t> {
            using Kind = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<Kind, anim::Transform>) {
                return {a.source.shape_id};
            } else if constexpr (std::is_same_v<Kind, anim::ShowCreation>) {
                std::vector<std::uint64_t> ids;
                for (const ShapeRecord& target : a.targets) ids.push_back(target.shape_id);
                return ids;
            } else {
                return {a.target.shape_id};
            }
        },
        stored);
}

}  // namespace

Result<anim::ShowCreation> make_show_creation(std::vector<ShapeRecord> targets) {
    // Refusing an empty list here means every ShowCreation made by this function has at least one
    // target.
    if (targets.empty()) return value_error("ShowCreation target is empty");
    return anim::ShowCreation{std::move(targets)};
}

std::unexpected<Error> not_an_animation_error() {
    return type_error(
        "play expects a FadeIn, FadeOut, ShowCreation, Transform, AnimateValue, AnimateCamera, or list/tuple of "
        "visual animations");
}

Result<Animation> build_animation(std::span<const ShapeRecord> registry, const VisualAnimation& stored) {
    // The registry span is captured as a view, so the records it points to must outlive the call.
    return std::visit([registry](const auto& a) { return build(registry, a); }, stored);
}

Result<Animation> build_grouped_animation(std::span<const ShapeRecord> registry, std::span<const PlayItem> items,
                                          float lag_ratio) {
    // Checks run in this order: emptiness, then lag_ratio, then the items. An empty list with a
    // bad lag_ratio therefore reports emptiness.
    if (items.empty()) return value_error("play animation list cannot be empty");
    // NaN fails isfinite, so it gets the same message as negative values.
    if (!std::isfinite(lag_ratio) || lag_ratio < 0.0f) return value_error("lag_ratio must be finite and >= 0");
    anim::Group group;
    std::unordered_set<std::uint64_t> collected;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Value and camera animations get their own TypeError, separate from the one for unknown
        // objects.
        if (std::holds_alternative<ValueOrCameraAnimation>(items[i])) {
            return type_error(
                "grouped play currently supports visual animations only; use a separate play() for AnimateValue or "
                "AnimateCamera");
        }
        const auto* stored = std::get_if<VisualAnimation>(&items[i]);
        if (stored == nullptr) return not_an_animation_error();
        Result<Animation> child = build_animation(registry, *stored);
        // A child's build error ends the loop and is returned as it is.
        if (!child) return child;
        const std::vector<std::uint64_t> ids = target_ids(*stored);
        // Ids are only compared across items. Example: FadeOut(3) followed by Transform(3 to 5)
        // fails on id 3.
        if (std::ranges::any_of(ids, [&collected](std::uint64_t id) { return collected.contains(id); })) {
            return value_error("grouped play cannot target the same shape id more than once");
        }
        // The ids are added only after the check, so an item is never compared with itself.
        collected.insert(ids.begin(), ids.end());
        // The window depends on the item's index, the item count and lag_ratio, so list position
        // alone fixes when each child plays.
        const ProgressWindow window = group_window(i, items.size(), lag_ratio);
        group.children.push_back({std::move(*child), window.start, window.end});
    }
    return group;
}

}  // namespace korvel
