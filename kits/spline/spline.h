#pragma once
// A smooth path through control points (a Catmull-Rom curve in the object's space). Places on it are
// relative positions (0 at the start, 1 at the end, spread evenly over the segments) or distances
// in world units. It initialises at start, when it samples itself for the fast operations.
#include "engine/core/component.h"
#include "kits/spline/clamping.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace quarn::spline {

class Spline : public Component {
public:
    std::vector<glm::vec3> points;   // control points, in the object's space
    bool closed = false;             // the last point joins the first
    glm::vec3 up{0, 1, 0};           // orientations keep this side up
    int samplesPerSegment = 24;      // resolution of the fast operations' table

    void start() override;
    // Samples the curve now; a path of fewer than two points never initialises.
    void initialize();
    bool isInitialized() const { return initialized_; }

    float length() const { return cumulative_.empty() ? 0 : cumulative_.back(); }
    glm::vec3 positionAt(float tf, Evaluation how = Evaluation::Exact) const;
    glm::vec3 tangentAt(float tf, Evaluation how = Evaluation::Exact) const;  // unit length
    glm::quat orientationAt(float tf, Evaluation how = Evaluation::Exact) const;
    float distanceToTF(float distance, Evaluation how = Evaluation::Exact) const;
    float tfToDistance(float tf, Evaluation how = Evaluation::Exact) const;

    // Advances tf by a relative amount, or by a distance in world units, along direction (+1 or -1)
    // under the clamping mode; updates tf and direction (ping-pong turns it) and returns the new
    // world position.
    glm::vec3 moveByRelative(float& tf, int& direction, float amount, Clamping clamping,
                             Evaluation how = Evaluation::Exact) const;
    glm::vec3 moveByDistance(float& tf, int& direction, float distance, Clamping clamping,
                             Evaluation how = Evaluation::Exact) const;

private:
    int segmentCount() const;
    glm::vec3 controlPoint(int index) const;
    // The segment holding tf and the curve parameter inside it.
    std::pair<int, float> locate(float tf) const;
    glm::vec3 localPosition(int segment, float t) const;
    glm::vec3 localDerivative(int segment, float t) const;
    float segmentArcLength(int segment, float from, float to) const;
    float arcLength(int segment, float from, float to, glm::vec3 scale) const;
    // The curve parameter inside a segment at a distance from its start.
    float segmentParameterAt(int segment, float wanted) const;
    float sampleIndexAt(float tf) const;
    glm::vec3 toWorld(glm::vec3 local) const;

    bool initialized_ = false;
    std::vector<float> segmentStart_;   // exact distance at the start of each segment, one past the end
    std::vector<glm::vec3> samples_;    // fast table: local positions at even parameter steps
    std::vector<glm::vec3> sampleTangents_;
    std::vector<float> cumulative_;     // exact distance at each sample
};

// Keeps a value inside [0, 1] the way a mover does: clamps, wraps or reflects; a reflection flips
// direction.
float applyClamping(float value, int& direction, Clamping clamping);

}  // namespace quarn::spline
