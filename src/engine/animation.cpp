/*
 * Computes the shape list a timeline segment shows at an eased progress, and the list it leaves
 * behind once it ends. apply_at hands the Animation variant to the apply overload for its kind.
 * Each overload takes the current list by value and returns the changed list, so calls chain by
 * moving the result back in. final_state reads the rate's value at the end of the segment: a value
 * near zero keeps the incoming list, a value near one uses the completed overloads, and anything
 * between freezes the effect at that value. A Group sends each child through apply_child, which
 * maps the segment's progress into that child's window.
 */
#include "engine/animation.hpp"

#include <algorithm>
#include <type_traits>

#include "engine/interpolate.hpp"
#include "engine/opacity.hpp"
#include "engine/partial_reveal.hpp"
#include "engine/stagger.hpp"

namespace korvel {

namespace {

using Shapes = std::vector<ShapeRecord>;

// Final eased values at or below this leave no trace; at or above kCompleted the effect is whole.
constexpr float kNoEffect = 0.000001f;
constexpr float kCompleted = 0.999999f;

// The record is a by-value parameter, so only this copy goes through scale_opacity and the
// caller's target is left as it was.
ShapeRecord with_opacity_scaled(ShapeRecord record, float k) {
    scale_opacity(record.primitive, k);
    return record;
}

bool has_id(const ShapeRecord& r, std::uint64_t shape_id) { return r.shape_id == shape_id; }

// Puts `replacement` in place of the records sharing its id: at the first of them, with that
// record's layer, the others dropped. Appended as it is when no record has the id.
Shapes replace_shape(Shapes shapes, ShapeRecord replacement) {
    const std::uint64_t id = replacement.shape_id;
    // Only the first match keeps its position in the list, and the replacement takes that
    // position.
    const auto first = std::ranges::find_if(shapes, [id](const ShapeRecord& r) { return has_id(r, id); });
    if (first == shapes.end()) {
        shapes.push_back(std::move(replacement));
        return shapes;
    }
    // The layer of the displaced record wins over the replacement's own layer.
    replacement.layer = first->layer;
    *first = std::move(replacement);
    // Later records with the same id are dropped, so exactly one record carries the id afterwards.
    // Example: ids [7, 3, 7] with a replacement for 7 become [R, 3].
    const auto rest = std::remove_if(first + 1, shapes.end(), [id](const ShapeRecord& r) { return has_id(r, id); });
    shapes.erase(rest, shapes.end());
    return shapes;
}

// This overload appends in every case and does not look for the id first; animation_build refuses
// FadeIn targets whose id is already registered.
Shapes apply(const anim::FadeIn& fade, Shapes shapes, float p) {
    shapes.push_back(with_opacity_scaled(fade.target, p));
    return shapes;
}

Shapes apply(const anim::FadeOut& fade, Shapes shapes, float p) {
    bool found = false;
    for (ShapeRecord& r : shapes) {
        // Every record with the id is scaled, not just the first. At p = 0.25 each one is given
        // the factor 0.75.
        if (!has_id(r, fade.target.shape_id)) continue;
        scale_opacity(r.primitive, 1.0f - p);
        found = true;
    }
    // If the list lacks the target, the stored target is shown fading instead.
    if (!found) shapes.push_back(with_opacity_scaled(fade.target, 1.0f - p));
    return shapes;
}

Shapes apply(const anim::Transform& transform, Shapes shapes, float p) {
    const ShapeRecord& source = transform.source;
    // The interpolated primitive carries the source's id, and replace_shape then puts it in the
    // slot and layer of the existing record.
    return replace_shape(std::move(shapes),
                         {interpolate(source, transform.target, p), source.shape_id, source.layer});
}

// A Wait ignores the incoming list and returns its own snapshot at every progress.
Shapes apply(const anim::Wait& pause, Shapes, float) { return pause.shapes.records(); }

Shapes apply(const anim::ShowCreation& creation, Shapes shapes, float p) {
    const std::vector<float> local = distribute_show_creation(creation.targets.size(), p);
    // local[i] is read for every target index, so local must have one entry per target.
    for (std::size_t i = 0; i < creation.targets.size(); ++i) {
        shapes.push_back(partial_reveal(creation.targets[i], local[i]));
    }
    return shapes;
}

// A child that has not started yet: one that adds shapes adds nothing; any other shows its start.
Shapes apply_not_started(const Animation& child, Shapes shapes) {
    // Before its window starts, FadeIn, ShowCreation and Group add nothing. FadeOut, Transform and
    // Wait are applied at 0: a FadeOut scales by 1, a Transform shows the interpolation at 0, and
    // a Wait replaces the list.
    const bool adds_shapes = std::holds_alternative<anim::FadeIn>(child) ||
                             std::holds_alternative<anim::ShowCreation>(child) ||
                             std::holds_alternative<anim::Group>(child);
    return adds_shapes ? shapes : apply_at(child, std::move(shapes), 0.0f);
}

Shapes apply_child(const anim::GroupChild& child, Shapes shapes, float p) {
    const Animation& a = child.animation;
    // The negated comparison also sends NaN window bounds down this branch.
    if (!(child.window_start < child.window_end)) {
        // An empty window jumps from not started to complete at its end.
        return child.window_end <= p ? final_state(a, std::move(shapes), RateFunction::Linear)
                                     : apply_not_started(a, std::move(shapes));
    }
    // Maps segment progress into the window and clamps it below at 0. Example: for window [0.2,
    // 0.6], p = 0.5 gives 0.3 / 0.4 = 0.75, and p = 0.1 clamps to 0.
    const float c = std::max((p - child.window_start) / (child.window_end - child.window_start), 0.0f);
    // Once the window has passed, the child is committed through final_state with a linear rate
    // instead of being applied at c.
    if (c >= 1.0f) return final_state(a, std::move(shapes), RateFunction::Linear);
    if (c > 0.0f) return apply_at(a, std::move(shapes), c);
    return apply_not_started(a, std::move(shapes));
}

Shapes apply(const anim::Group& group, Shapes shapes, float p) {
    // Children run in list order, and each one sees the list the previous child produced.
    for (const anim::GroupChild& child : group.children) shapes = apply_child(child, std::move(shapes), p);
    return shapes;
}

// What each kind leaves once its effect is whole (final eased value x at or above kCompleted).
Shapes completed(const anim::FadeIn& fade, Shapes shapes, float x) { return apply(fade, std::move(shapes), x); }

Shapes completed(const anim::FadeOut& fade, Shapes shapes, float) {
    // Removes every record with the id. Unlike apply, nothing is added when the id is absent.
    std::erase_if(shapes, [&fade](const ShapeRecord& r) { return has_id(r, fade.target.shape_id); });
    return shapes;
}

Shapes completed(const anim::Transform& transform, Shapes shapes, float) {
    const ShapeRecord& source = transform.source;
    // Commits the target primitive directly, without interpolate, under the source's id and layer.
    return replace_shape(std::move(shapes), {transform.target.primitive, source.shape_id, source.layer});
}

Shapes completed(const anim::ShowCreation& creation, Shapes shapes, float) {
    // Targets are appended as they are, without partial_reveal.
    shapes.insert(shapes.end(), creation.targets.begin(), creation.targets.end());
    return shapes;
}

}  // namespace

std::vector<ShapeRecord> apply_at(const Animation& animation, std::vector<ShapeRecord> shapes, float p) {
    return std::visit([&](const auto& a) { return apply(a, std::move(shapes), p); }, animation);
}

std::vector<ShapeRecord> final_state(const Animation& animation, std::vector<ShapeRecord> shapes, RateFunction rate) {
    // x is the rate's value at progress 1.
    const float x = rate_value(rate, 1.0f);
    return std::visit(
        [&](const auto& a) {
            using Kind = std::decay_t<decltype(a)>;
            // Wait and Group skip the thresholds. A Wait gives its snapshot at any x, and a Group
            // resolves each child through its own window.
            if constexpr (std::is_same_v<Kind, anim::Wait> || std::is_same_v<Kind, anim::Group>) {
                return apply(a, std::move(shapes), x);
            } else {
                // A rate that ends at or near 0 hands the list back unchanged, so the effect does
                // not persist.
                if (x <= kNoEffect) return shapes;
                if (x >= kCompleted) return completed(a, std::move(shapes), x);
                // Between the thresholds the effect stays frozen at x. For example, at x = 0.5 a
                // FadeIn is left with factor 0.5.
                return apply(a, std::move(shapes), x);
            }
        },
        animation);
}

}  // namespace korvel
