/*
 * Evaluates the curve segment by segment, each shaped by four neighbouring control points, and
 * converts between relative places and distances. initialize builds the segment starts first and
 * the sample table from them; queries return fallbacks until it has succeeded. Exact queries work
 * from the points, fast ones interpolate the table. The stored lengths include the scale at that
 * time, so initialize must run again after the points, closed flag, sample count or scale change.
 * Moving or rotating the object needs no rebuild, as positions are converted to world space when
 * asked for.
 */
#include "kits/spline/spline.h"

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/scene/reflection.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quarn::spline {

namespace {
const bool registered = [] {
    reflectEnum<Clamping>("Clamping", {{"Clamp", Clamping::Clamp}, {"Loop", Clamping::Loop},
                                       {"PingPong", Clamping::PingPong}});
    reflectComponent<Spline>("Spline")
        .field("points", &Spline::points)
        .field("closed", &Spline::closed)
        .field("up", &Spline::up)
        .field("samplesPerSegment", &Spline::samplesPerSegment);
    return true;
}();

// Five-point Gauss-Legendre nodes and weights on [-1, 1].
constexpr std::array<double, 5> kNodes{0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                       0.9061798459386640};
constexpr std::array<double, 5> kWeights{0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                         0.2369268850561891, 0.2369268850561891};
constexpr int kArcPieces = 4;  // Gauss rule applied on this many pieces of a segment
constexpr int kSolveSteps = 30;
constexpr float kSolveTolerance = 1e-6f;  // of a segment's length, in the exact distance-to-place solve

float wrapUnit(float v) { return v - std::floor(v); }
}  // namespace

float applyClamping(float value, int& direction, Clamping clamping) {
    switch (clamping) {
    case Clamping::Clamp: return std::clamp(value, 0.0f, 1.0f);
    // Exactly 1 is kept, so a mover that lands on the end is not thrown back to the start; 1.25
    // wraps to 0.25 and -0.25 to 0.75.
    case Clamping::Loop: return value == 1.0f ? 1.0f : wrapUnit(value);
    case Clamping::PingPong:
        while (value < 0 || value > 1) {
            value = value > 1 ? 2 - value : -value;
            direction = -direction;
        }
        return value;
    }
    return value;
}

void Spline::start() { initialize(); }

void Spline::initialize() {
    initialized_ = false;
    const int segments = segmentCount();
    if (segments < 1) return;
    const int perSegment = std::max(1, samplesPerSegment);

    segmentStart_.assign(1, 0.0f);
    // Running totals, one entry more than there are segments; the last is the whole length.
    for (int s = 0; s < segments; ++s) segmentStart_.push_back(segmentStart_.back() + segmentArcLength(s, 0, 1));

    samples_.clear(), sampleTangents_.clear(), cumulative_.clear();
    // Later segments skip i = 0, because that joint was stored as the previous segment's end. Two
    // segments of 24 give 49 samples, evenly spaced in tf, which sampleIndexAt relies on.
    for (int s = 0; s < segments; ++s)
        for (int i = (s == 0 ? 0 : 1); i <= perSegment; ++i) {
            const float t = float(i) / perSegment;
            samples_.push_back(localPosition(s, t));
            sampleTangents_.push_back(localDerivative(s, t));
            cumulative_.push_back(segmentStart_[s] + segmentArcLength(s, 0, t));
        }
    initialized_ = true;
}

int Spline::segmentCount() const {
    const int n = static_cast<int>(points.size());
    if (n < 2) return 0;
    // Four points make three segments when open and four when closed, the extra one running from
    // the last point to the first.
    return closed ? n : n - 1;
}

glm::vec3 Spline::controlPoint(int index) const {
    const int n = static_cast<int>(points.size());
    // The remainder of a negative index is negative in C++, so n is added: with four points, -1
    // gives 3.
    if (closed) return points[((index % n) + n) % n];
    // Open ends: mirror the neighbour so the curve leaves each end heading at the next point.
    if (index < 0) return 2.0f * points[0] - points[1];
    if (index >= n) return 2.0f * points[n - 1] - points[n - 2];
    return points[index];
}

std::pair<int, float> Spline::locate(float tf) const {
    const int segments = segmentCount();
    // With three segments, 0.5 scales to 1.5: segment 1, halfway. A tf of 1 scales to 3, which the
    // next line caps to segment 2 with parameter 1.
    const float scaled = std::clamp(tf, 0.0f, 1.0f) * segments;
    const int segment = std::min(static_cast<int>(scaled), segments - 1);
    return {segment, scaled - segment};
}

// Passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only bend it.
glm::vec3 Spline::localPosition(int s, float t) const {
    const glm::vec3 p0 = controlPoint(s - 1), p1 = controlPoint(s), p2 = controlPoint(s + 1),
                    p3 = controlPoint(s + 2);
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

// The derivative by t, not by distance. It is (p2 - p0) / 2 at the start and (p3 - p1) / 2 at the
// end, so adjoining segments agree at their joint.
glm::vec3 Spline::localDerivative(int s, float t) const {
    const glm::vec3 p0 = controlPoint(s - 1), p1 = controlPoint(s), p2 = controlPoint(s + 1),
                    p3 = controlPoint(s + 2);
    return 0.5f * ((-p0 + p2) + 2.0f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t +
                   3.0f * (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t * t);
}

float Spline::segmentArcLength(int s, float from, float to) const {
    return arcLength(s, from, to, transform().lossyScale());
}

// Lengths are measured in world units: the object's scale stretches the path (its rotation keeps lengths).
float Spline::arcLength(int s, float from, float to, glm::vec3 scale) const {
    // Integrates the curve's speed. Each piece maps the nodes from [-1, 1] onto itself, and half
    // its width scales the sum at the end. A constant speed of 3 over a whole segment sums to 24,
    // times 0.125, giving 3.
    double total = 0;
    const double piece = (double(to) - from) / kArcPieces;
    for (int p = 0; p < kArcPieces; ++p) {
        const double a = from + p * piece, mid = a + piece / 2;
        for (std::size_t k = 0; k < kNodes.size(); ++k) {
            const float t = static_cast<float>(mid + kNodes[k] * piece / 2);
            total += kWeights[k] * glm::length(localDerivative(s, t) * scale);
        }
    }
    return static_cast<float>(total * piece / 2);
}

glm::vec3 Spline::toWorld(glm::vec3 local) const { return transform().transformPoint(local); }

float Spline::sampleIndexAt(float tf) const {
    return std::clamp(tf, 0.0f, 1.0f) * static_cast<float>(samples_.size() - 1);
}

glm::vec3 Spline::positionAt(float tf, Evaluation how) const {
    if (!initialized_) return transform().position();
    if (how == Evaluation::Fast) {
        const float at = sampleIndexAt(tf);
        // Capped at the second-last sample so that i + 1 exists: at tf = 1 with 49 samples, i is
        // 47 and the mix weight is 1.
        const std::size_t i = std::min(static_cast<std::size_t>(at), samples_.size() - 2);
        return toWorld(glm::mix(samples_[i], samples_[i + 1], at - float(i)));
    }
    const auto [segment, t] = locate(tf);
    return toWorld(localPosition(segment, t));
}

glm::vec3 Spline::tangentAt(float tf, Evaluation how) const {
    if (!initialized_) return transform().forward();
    glm::vec3 local;
    if (how == Evaluation::Fast) {
        const float at = sampleIndexAt(tf);
        const std::size_t i = std::min(static_cast<std::size_t>(at), samples_.size() - 2);
        local = glm::mix(sampleTangents_[i], sampleTangents_[i + 1], at - float(i));
    } else {
        const auto [segment, t] = locate(tf);
        local = localDerivative(segment, t);
    }
    const glm::vec3 world = transform().transformDirection(local * transform().lossyScale());
    const float len = glm::length(world);
    // Coincident points can give a zero derivative, which has no direction to normalise.
    return len > 1e-6f ? world / len : transform().forward();
}

glm::quat Spline::orientationAt(float tf, Evaluation how) const {
    return math::lookRotation(tangentAt(tf, how), transform().transformDirection(up));
}

float Spline::tfToDistance(float tf, Evaluation how) const {
    if (!initialized_) return 0;
    tf = std::clamp(tf, 0.0f, 1.0f);
    if (how == Evaluation::Fast) {
        const float at = sampleIndexAt(tf);
        const std::size_t i = std::min(static_cast<std::size_t>(at), cumulative_.size() - 2);
        return glm::mix(cumulative_[i], cumulative_[i + 1], at - float(i));
    }
    const auto [segment, t] = locate(tf);
    // Whole segments come from the stored totals; only the part inside this one is integrated.
    return segmentStart_[segment] + segmentArcLength(segment, 0, t);
}

float Spline::distanceToTF(float distance, Evaluation how) const {
    if (!initialized_ || length() <= 0) return 0;
    if (distance <= 0) return 0;
    if (distance >= length()) return 1;
    const int segments = segmentCount();
    if (how == Evaluation::Fast) {
        const auto upper = std::upper_bound(cumulative_.begin(), cumulative_.end(), distance);
        // Picks the interval holding the distance. For totals 0, 2, 5, 9 and a distance of 6, i is
        // 2 and the place within it 0.25, so tf is 2.25 / 3 = 0.75.
        const std::size_t i = std::clamp<std::size_t>(upper - cumulative_.begin(), 1, cumulative_.size() - 1) - 1;
        const float span = cumulative_[i + 1] - cumulative_[i];
        const float along = span > 0 ? (distance - cumulative_[i]) / span : 0;
        return (float(i) + along) / float(cumulative_.size() - 1);
    }
    const auto upper = std::upper_bound(segmentStart_.begin(), segmentStart_.end(), distance);
    const int segment = std::clamp(static_cast<int>(upper - segmentStart_.begin()) - 1, 0, segments - 1);
    // Each segment owns an equal share of tf whatever its length: halfway through segment 1 of 4
    // is 0.375.
    return (segment + segmentParameterAt(segment, distance - segmentStart_[segment])) / segments;
}

// Newton's steps on the arc length (its slope is the curve's speed), kept inside a shrinking bracket
// by halving whenever a step would leave it.
float Spline::segmentParameterAt(int segment, float wanted) const {
    // Read once here and passed down, since the loop may integrate up to kSolveSteps times.
    const glm::vec3 scale = transform().lossyScale();
    const float full = segmentStart_[segment + 1] - segmentStart_[segment];
    if (full <= 0) return 0;
    const float tolerance = kSolveTolerance * std::max(1.0f, full);
    // The first guess assumes constant speed along the segment.
    float lo = 0, hi = 1, t = std::clamp(wanted / full, 0.0f, 1.0f);
    for (int step = 0; step < kSolveSteps; ++step) {
        const float error = arcLength(segment, 0, t, scale) - wanted;
        if (std::abs(error) <= tolerance) break;
        (error < 0 ? lo : hi) = t;
        const float speed = glm::length(localDerivative(segment, t) * scale);
        // Where the curve stands still there is no slope to divide by; lo fails the test below and
        // so forces a halving.
        const float next = speed > 0 ? t - error / speed : lo;
        t = next > lo && next < hi ? next : (lo + hi) / 2;
    }
    return t;
}

glm::vec3 Spline::moveByRelative(float& tf, int& direction, float amount, Clamping clamping, Evaluation how) const {
    tf = applyClamping(tf + direction * amount, direction, clamping);
    return positionAt(tf, how);
}

glm::vec3 Spline::moveByDistance(float& tf, int& direction, float distance, Clamping clamping,
                                 Evaluation how) const {
    const float total = length();
    if (total <= 0) return positionAt(tf, how);
    // Works in fractions of the length, because equal steps of tf are not equal distances. On a
    // path of 20, moving 5 from distance 18 gives 1.15; ping-pong turns that into 0.85, which is
    // distance 17 heading back.
    const float along = tfToDistance(tf, how) / total + direction * distance / total;
    tf = distanceToTF(applyClamping(along, direction, clamping) * total, how);
    return positionAt(tf, how);
}

}  // namespace quarn::spline
