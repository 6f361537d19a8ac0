#pragma once
// Keyframes of part poses: per part, a list of keys each holding an offset from the part's rest
// position and a turn from its rest rotation. Parts a clip does not name stay at rest.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace quarn {

// A part's pose relative to its rest pose.
struct PartPose {
    glm::vec3 offset{0};
    glm::quat turn{1, 0, 0, 0};
};

// One pose per channel (part) of a graph.
using Pose = std::vector<PartPose>;

struct PoseKey {
    float time = 0;  // seconds from the clip's start
    PartPose pose;
};

struct ClipTrack {
    std::string part;
    std::vector<PoseKey> keys;  // by time, at least one
};

struct AnimationClip {
    std::string name;
    float length = 1;  // seconds, above zero
    bool loop = true;
    std::vector<ClipTrack> tracks;

    // Writes the poses of the channels this clip moves at a normalised time (0 start, 1 end;
    // looping clips wrap, others hold their last key). Other channels keep what `pose` held.
    // `channels` holds, for each track, the pose channel it writes.
    void sample(float normalizedTime, const std::vector<int>& channels, Pose& pose) const;
};

// Blends b into a: weight 0 keeps a, 1 gives b.
void blendPoses(Pose& a, const Pose& b, float weight);
// Every channel at rest.
void resetPose(Pose& pose);

}  // namespace quarn
