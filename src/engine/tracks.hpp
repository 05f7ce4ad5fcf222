#pragma once
// Value and camera tracks: keyframed numbers that AnimateValue and AnimateCamera record and
// that every frame of a render reads back.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/camera.hpp"
#include "engine/error.hpp"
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

// A play of AnimateCamera over [start, end): creates the track (based on `camera`) if there is
// none, checks `to`, appends the keyframe from the track's camera at `start`, and makes
// `camera` the track's final camera. A failed check leaves the created track without keyframes.
Status add_camera_keyframe(std::optional<CameraTrack>& track, Camera& camera, std::uint32_t start,
                           std::uint32_t end, const Camera& to, RateFunction rate);

// Installs a fixed camera; refused once a camera animation has a keyframe. A camera track
// without keyframes (left by a failed play) is discarded.
Status set_camera(std::optional<CameraTrack>& track, Camera& camera, const Camera& to);

// A camera track's camera at `frame`, or `fixed` when there is no track.
inline Camera camera_for_frame(const std::optional<CameraTrack>& track, const Camera& fixed, std::uint32_t frame) {
    return track ? camera_at(*track, frame) : fixed;
}

}  // namespace korvel
