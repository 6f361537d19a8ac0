/*
 * Turns a clip and a normalised time into part poses, and mixes poses. sample converts the time to
 * seconds and has interpolate find the surrounding keys of each track. It overwrites only the
 * channels its tracks map to, so a caller wanting the others at rest calls resetPose first.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace quarn {

namespace {

// Normalised linear interpolation of turns, along the shorter way; close enough to a slerp for
// the small steps between keys, and cheaper.
glm::quat nlerp(const glm::quat& a, glm::quat b, float t) {
    // q and -q are the same turn; a negative dot product means the longer way round.
    if (glm::dot(a, b) < 0) b = -b;
    return glm::normalize(a * (1 - t) + b * t);
}

PartPose interpolate(const std::vector<PoseKey>& keys, float time) {
    if (time <= keys.front().time) return keys.front().pose;
    if (time >= keys.back().time) return keys.back().pose;
    // The early returns ensure that this key and one before it exist. Keys at 1 s and 3 s with
    // time 1.5 give t = 0.25.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const PoseKey& k) { return t < k.time; });
    auto prev = next - 1;
    const float span = next->time - prev->time;
    const float t = span > 0 ? (time - prev->time) / span : 1;
    return {glm::mix(prev->pose.offset, next->pose.offset, t), nlerp(prev->pose.turn, next->pose.turn, t)};
}

}  // namespace

void AnimationClip::sample(float normalizedTime, const std::vector<int>& channels, Pose& pose) const {
    float phase = normalizedTime;
    // 2.25 becomes 0.25, -0.25 becomes 0.75, and exactly 1 wraps to 0.
    if (loop) phase -= std::floor(phase);
    else phase = std::clamp(phase, 0.0f, 1.0f);
    const float time = phase * length;
    for (std::size_t i = 0; i < tracks.size(); ++i) pose[channels[i]] = interpolate(tracks[i].keys, time);
}

void blendPoses(Pose& a, const Pose& b, float weight) {
    if (weight <= 0) return;
    if (weight >= 1) {
        a = b;
        return;
    }
    // b needs at least as many channels as a.
    for (std::size_t i = 0; i < a.size(); ++i) {
        a[i].offset = glm::mix(a[i].offset, b[i].offset, weight);
        a[i].turn = nlerp(a[i].turn, b[i].turn, weight);
    }
}

void resetPose(Pose& pose) { std::fill(pose.begin(), pose.end(), PartPose{}); }

}  // namespace quarn
