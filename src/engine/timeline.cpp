/*
 * Builds and reads the scene timeline. append and append_pause each add one segment that starts at
 * total_frames and ends at the frame end_after checked. Both take their snapshot of the registry
 * through store_registry before the registry changes, so each segment holds the shapes it starts
 * from. store_registry keeps stored_registry and stored_shapes in step, so consecutive segments
 * with an unchanged registry share one list. state_at_frame finds the segment holding a frame by
 * binary search and animates that segment's stored shapes.
 */
#include "engine/timeline.hpp"

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

#include "engine/frame_count.hpp"

namespace korvel {

namespace {

// The registry as the next segment's list (see Timeline::stored_shapes).
ShapeList store_registry(Timeline& timeline) {
    // A new list is built only when the registry differs from the one last stored. It is derived
    // from the previous list and the current records; otherwise the previous list is returned as
    // it is.
    if (!(timeline.stored_registry == timeline.current_shapes)) {
        timeline.stored_shapes = ShapeList::sharing(timeline.stored_shapes, timeline.current_shapes.vector());
    }
    timeline.stored_registry = timeline.current_shapes;
    return timeline.stored_shapes;
}

}  // namespace

Result<std::uint32_t> end_after(const Timeline& timeline, std::uint32_t frames) {
    // Written as a subtraction so the check itself cannot wrap: with total_frames 4294967290 the
    // limit is 5, so frames 5 passes and frames 6 fails.
    if (frames > std::numeric_limits<std::uint32_t>::max() - timeline.total_frames) {
        return value_error("timeline frame count overflowed u32");
    }
    return timeline.total_frames + frames;
}

Status append(Timeline& timeline, Animation animation, std::uint32_t frames, RateFunction rate) {
    const Result<std::uint32_t> end = end_after(timeline, frames);
    if (!end) return std::unexpected(end.error());
    // The final state must be computed before the next line moves the animation into the segment,
    // and from the registry before it is replaced.
    std::vector<ShapeRecord> after = final_state(animation, timeline.current_shapes, rate);
    timeline.segments.push_back({store_registry(timeline), std::move(animation), timeline.total_frames, *end, rate});
    timeline.current_shapes = std::move(after);
    timeline.total_frames = *end;
    return {};
}

Status append_pause(Timeline& timeline, std::uint32_t frames) {
    const Result<std::uint32_t> end = end_after(timeline, frames);
    if (!end) return std::unexpected(end.error());
    ShapeList shapes = store_registry(timeline);
    // The Wait holds the same list as the segment, and current_shapes is left untouched.
    timeline.segments.push_back({shapes, anim::Wait{shapes}, timeline.total_frames, *end, RateFunction::Linear});
    timeline.total_frames = *end;
    return {};
}

Status wait(Timeline& timeline, std::uint32_t fps, float duration) {
    const Result<std::uint32_t> frames = frame_count_for(fps, duration);
    if (!frames) return std::unexpected(frames.error());
    return append_pause(timeline, *frames);
}

std::vector<ShapeRecord> state_at_frame(std::span<const TimelineSegment> segments, std::uint32_t frame) {
    // Segments follow each other in frame order: the one containing the frame is the last
    // that starts at or before it.
    const auto after = std::ranges::upper_bound(segments, frame, {}, &TimelineSegment::start_frame);
    // An empty span, or a frame before the first segment's start, gives no shapes.
    if (after == segments.begin()) return {};
    const TimelineSegment& segment = *std::prev(after);
    // Segments are contiguous, so only a frame past the last segment's end reaches this.
    if (frame >= segment.end_frame) return {};
    // A pause shows its own list whatever the list it starts from: one copy of the records, not two.
    if (const auto* pause = std::get_if<anim::Wait>(&segment.animation)) return pause->shapes.records();
    // With start 0 and end 4, frames 0 to 2 use t of 0, 0.25 and 0.5, and frame 3 shows the final
    // state instead of t 0.75.
    if (frame + 1 == segment.end_frame) return final_state(segment.animation, segment.shapes.records(), segment.rate);
    const float t = static_cast<float>(frame - segment.start_frame) /
                    static_cast<float>(segment.end_frame - segment.start_frame);
    return apply_at(segment.animation, segment.shapes.records(), rate_value(segment.rate, t));
}

}  // namespace korvel
