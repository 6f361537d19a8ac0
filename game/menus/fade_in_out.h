#pragma once
// Fades a canvas group's opacity toward a target by critically damped smoothing; full opacity makes
// it block touches, none lets them through. The dimming panel behind popups.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace quarn {
class CanvasGroup;
}

namespace quarn::game {

class FadeInOut : public Component {
public:
    static constexpr float kArrivalTolerance = 0.01f;

    Ref<CanvasGroup> canvasGroup;
    bool isFading = false;
    float currentVelocity = 0;
    float timeToFade = 0;
    float targetAlpha = 0;
    bool useStart = false;

    void awake() override;
    void start() override;
    void update() override;
    void SetAlpha(float val, float tVal);
    static bool IsApproximately(float a, float b, float tolerance);
};

}  // namespace quarn::game
