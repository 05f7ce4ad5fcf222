/*
 * Evaluates keyframed float and camera tracks, and records camera keyframes. Each keyframe is
 * linearly interpolated from `from` to `to` at its eased progress. track_at scans the keyframes in
 * stored order and returns at the first one that covers the frame. Until then it carries forward
 * the completed value of each keyframe that has already ended, falling back to base.
 * add_camera_keyframe and set_camera keep the caller's camera equal to the track's final camera or
 * to the fixed one.
 */
#include "engine/tracks.hpp"

namespace korvel {

namespace {

float lerp(float a, float b, float s) { return a + (b - a) * s; }

Camera lerp(const Camera& a, const Camera& b, float s) {
    return {lerp(a.yaw, b.yaw, s), lerp(a.pitch, b.pitch, s), lerp(a.distance, b.distance, s),
            lerp(a.focal_length, b.focal_length, s), lerp(a.scale, b.scale, s)};
}

template <class T>
T completed(const Keyframe<T>& k) {
    // Uses rate_value at full progress rather than `to` directly, so the result is whatever the
    // rate gives at 1.
    return lerp(k.from, k.to, rate_value(k.rate, 1.0f));
}

template <class T>
T track_at(const Track<T>& track, std::uint32_t frame) {
    T result = track.base;
    for (const Keyframe<T>& k : track.keyframes) {
        if (k.start_frame <= frame && frame < k.end_frame) {
            // For start 10 and end 14, frames 10 to 12 give t of 0, 0.25 and 0.5, and frame 13 is
            // forced to 1.
            const float t = frame + 1 == k.end_frame ? 1.0f
                                                     : static_cast<float>(frame - k.start_frame) /
                                                           static_cast<float>(k.end_frame - k.start_frame);
            return lerp(k.from, k.to, rate_value(k.rate, t));
        }
        // Ended keyframes overwrite result in vector order, so among those already ended the last
        // one stored wins.
        if (frame >= k.end_frame) result = completed(k);
    }
    return result;
}

template <class T>
T track_final(const Track<T>& track) {
    // The last keyframe in the vector is the one most recently appended by add_camera_keyframe.
    return track.keyframes.empty() ? track.base : completed(track.keyframes.back());
}

}  // namespace

float value_at(const ValueTrack& track, std::uint32_t frame) { return track_at(track, frame); }
float final_value(const ValueTrack& track) { return track_final(track); }
Camera camera_at(const CameraTrack& track, std::uint32_t frame) { return track_at(track, frame); }
Camera final_camera(const CameraTrack& track) { return track_final(track); }

Status add_camera_keyframe(std::optional<CameraTrack>& track, Camera& camera, std::uint32_t start,
                           std::uint32_t end, const Camera& to, RateFunction rate) {
    if (!track) track = CameraTrack{{}, camera};
    // The start camera is read before the new keyframe is pushed, so it is what the earlier
    // keyframes give at `start`.
    const Camera from = camera_at(*track, start);
    if (auto s = check_camera(to); !s) return s;
    track->keyframes.push_back({start, end, from, to, rate});
    // The new keyframe is now last, so camera becomes its completed value.
    camera = final_camera(*track);
    return {};
}

Status set_camera(std::optional<CameraTrack>& track, Camera& camera, const Camera& to) {
    if (track && !track->keyframes.empty()) {
        return value_error("set_camera cannot be used after camera animation has started; use AnimateCamera instead");
    }
    if (auto s = check_camera(to); !s) return s;
    camera = to;
    // Without a track, camera_for_frame returns the fixed camera.
    track.reset();
    return {};
}

}  // namespace korvel
