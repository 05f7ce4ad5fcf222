#pragma once
// Value and camera tracks: keyframed numbers that AnimateValue and AnimateCamera record and
// that every frame of a render reads back.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/camera.hpp"
#include "engine/rate_function.hpp"

namespace korvel {

template <class T>
struct Keyframe {
    std::uint32_t start_frame = 0;
    std::uint32_t end_frame = 0;  // exclusive
    T from{};
    T to{};
    RateFunction rate = RateFunction::Linear;
};

// `base` is what the track gives before its first keyframe.
template <class T>
struct Track {
    std::vector<Keyframe<T>> keyframes;
    T base{};
};

using ValueKeyframe = Keyframe<float>;
using CameraKeyframe = Keyframe<Camera>;
using CameraTrack = Track<Camera>;

// A value track's numbers; the tracker it drives is kept beside it by the caller.
using ValueTrack = Track<float>;

// Between keyframes the last completed end value holds; a keyframe's last frame shows its
// completed value.
float value_at(const ValueTrack& track, std::uint32_t frame);
float final_value(const ValueTrack& track);
Camera camera_at(const CameraTrack& track, std::uint32_t frame);
Camera final_camera(const CameraTrack& track);

// A camera track's camera at `frame`, or `fixed` when there is no track.
inline Camera camera_for_frame(const std::optional<CameraTrack>& track, const Camera& fixed, std::uint32_t frame) {
    return track ? camera_at(*track, frame) : fixed;
}

}  // namespace korvel
