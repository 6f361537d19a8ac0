/*
 * Eases a canvas group's alpha toward a target over successive frames. SetAlpha only records the
 * request; update moves the alpha until it is within tolerance, then sets it exactly and clears
 * isFading. With useStart, start applies the target at once, without a fade.
 */
#include "game/menus/fade_in_out.h"

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "engine/ui/canvas_group.h"

#include <cmath>
#include <limits>

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectComponent<FadeInOut>("FadeInOut")
        .field("isFading", &FadeInOut::isFading)
        .field("timeToFade", &FadeInOut::timeToFade)
        .field("targetAlpha", &FadeInOut::targetAlpha)
        .field("useStart", &FadeInOut::useStart);
    return true;
}();
}  // namespace

void FadeInOut::awake() { canvasGroup = gameObject().getComponent<CanvasGroup>(); }

void FadeInOut::start() {
    CanvasGroup* group = canvasGroup.get();
    if (!useStart || !group) return;
    group->alpha = targetAlpha;
    group->blocksRaycasts = false;
}

// currentVelocity is left alone, so a call in mid-fade turns toward the new target without a jump
// in speed.
void FadeInOut::SetAlpha(float val, float tVal) {
    timeToFade = tVal;
    targetAlpha = val;
    isFading = true;
}

bool FadeInOut::IsApproximately(float a, float b, float tolerance) { return std::abs(a - b) < tolerance; }

void FadeInOut::update() {
    CanvasGroup* group = canvasGroup.get();
    if (!isFading || !group) return;
    group->alpha = math::smoothDamp(group->alpha, targetAlpha, currentVelocity, timeToFade,
                                    std::numeric_limits<float>::infinity(), world().time().deltaTime);
    // Smoothing nears the target ever more slowly, so a tolerance has to end it: a fade to 1 stops
    // once alpha passes 0.99.
    if (!IsApproximately(group->alpha, targetAlpha, kArrivalTolerance)) return;
    group->alpha = targetAlpha;
    isFading = false;
    // A partial target such as 0.5 meets neither test and leaves blocksRaycasts as it was.
    if (targetAlpha == 1.0f) group->blocksRaycasts = true;
    if (targetAlpha == 0.0f) group->blocksRaycasts = false;
}

}  // namespace quarn::game
