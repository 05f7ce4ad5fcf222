#pragma once
// The scene's record of what each video frame shows: segments of whole frames, one per
// play/wait, following each other from frame 0 without gaps.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/animation.hpp"
#include "engine/error.hpp"
#include "engine/rate_function.hpp"
#include "engine/shape_list.hpp"
#include "engine/shape_record.hpp"

namespace korvel {

struct TimelineSegment {
    ShapeList shapes;  // the scene's shapes when the segment was appended
    Animation animation;
    std::uint32_t start_frame = 0;  // inclusive
    std::uint32_t end_frame = 0;    // exclusive, always > start_frame
    RateFunction rate = RateFunction::Linear;
};

struct Timeline {
    std::vector<TimelineSegment> segments;
    // The registry: the shapes as they stand after the last segment. add_layer appends here directly.
    SharedVector<ShapeRecord> current_shapes;
    // The registry as the last segment stored it, and that segment's list: the next segment shares
    // the list outright while the registry is unchanged (a pause costs nothing), else its
    // unchanged chunks (a play costs what it changes).
    SharedVector<ShapeRecord> stored_registry;
    ShapeList stored_shapes;
    std::uint32_t total_frames = 0;
};

// The end frame of `frames` more frames, or the overflow error; nothing changes.
Result<std::uint32_t> end_after(const Timeline& timeline, std::uint32_t frames);

// Records a segment of `frames` (>= 1) frames; the registry becomes the animation's final state.
Status append(Timeline& timeline, Animation animation, std::uint32_t frames, RateFunction rate);

// Records a pause of `frames` (>= 1) frames showing the current shapes; the registry is unchanged.
Status append_pause(Timeline& timeline, std::uint32_t frames);

// A pause of `duration` seconds at `fps`.
Status wait(Timeline& timeline, std::uint32_t fps, float duration);

// The unsorted shapes of one frame: those of the segment containing it, animated at the eased
// progress of that frame; the segment's last frame shows its completed state. Empty past the end.
std::vector<ShapeRecord> state_at_frame(std::span<const TimelineSegment> segments, std::uint32_t frame);
inline std::vector<ShapeRecord> state_at_frame(const Timeline& timeline, std::uint32_t frame) {
    return state_at_frame(timeline.segments, frame);
}

inline std::uint32_t frame_count(const Timeline& timeline) { return timeline.total_frames; }

}  // namespace korvel
