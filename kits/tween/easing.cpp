/*
 * Computes easing curves from a clamped fraction: the ease-in shapes are plain powers, and the
 * ease-out ones are the same powers turned end for end.
 */
#include "kits/tween/easing.h"

#include "engine/scene/reflection.h"

#include <algorithm>

namespace quarn::tween {

namespace {

// The usual overshoot constant: about 10 % past the target before settling.
constexpr float kBackOvershoot = 1.70158f;

// Runs the ease-in curve at half size up to the middle, then its mirror image. For quad at t =
// 0.75, in(0.5) is 0.25, so the result is 1 - 0.125 = 0.875.
float inOut(float t, float (*in)(float)) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }
float quad(float t) { return t * t; }
float cubic(float t) { return t * t * t; }

const bool registered = [] {
    reflectEnum<Ease>("Ease", {{"Linear", Ease::Linear},
                               {"EaseInQuad", Ease::EaseInQuad},
                               {"EaseOutQuad", Ease::EaseOutQuad},
                               {"EaseInOutQuad", Ease::EaseInOutQuad},
                               {"EaseInCubic", Ease::EaseInCubic},
                               {"EaseOutCubic", Ease::EaseOutCubic},
                               {"EaseInOutCubic", Ease::EaseInOutCubic},
                               {"EaseOutBack", Ease::EaseOutBack}});
    return true;
}();

}  // namespace

float evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::EaseInQuad: return quad(t);
        case Ease::EaseOutQuad: return 1 - quad(1 - t);
        case Ease::EaseInOutQuad: return inOut(t, quad);
        case Ease::EaseInCubic: return cubic(t);
        case Ease::EaseOutCubic: return 1 - cubic(1 - t);
        case Ease::EaseInOutCubic: return inOut(t, cubic);
        // u runs from -1 to 0, so the terms cancel to 0 at the start and leave 1 at the end; the
        // peak is about 1.1 near t = 0.58.
        case Ease::EaseOutBack: {
            const float u = t - 1;
            return 1 + (kBackOvershoot + 1) * u * u * u + kBackOvershoot * u * u;
        }
    }
    // Reached only by a value that matches no enumerator, which then eases linearly.
    return t;
}

}  // namespace quarn::tween
