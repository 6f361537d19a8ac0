// The HUD's full-screen fader: to black, an action at full black, and back. It runs on real time, so
// a fade under way when the pause menu or an end screen stops the game still finishes and leaves
// that screen in view.
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/hud/in_game_ui_manager.h"

#include <cmath>
#include <limits>

namespace quarn::game {

void InGameUiManager::StartFade() {
    CheckCanvasGroup();
    targetAlpha = 1;
    isFading = true;
    if (CanvasGroup* group = canvasGroup.get()) group->blocksRaycasts = true;
}

void InGameUiManager::StartFade(std::function<void()> toPerform) {
    faderActionToPerform = std::move(toPerform);
    StartFade();
}

void InGameUiManager::CheckCanvasGroup() {
    Image* fader = Fader.get();
    if (!fader) return;
    GameObject& object = fader->gameObject();
    CanvasGroup* group = object.getComponent<CanvasGroup>();
    canvasGroup = group ? group : &object.addComponent<CanvasGroup>();
}

float InGameUiManager::fadeAlpha() const {
    const CanvasGroup* group = canvasGroup.get();
    return group ? group->alpha : 0.0f;
}

void InGameUiManager::FadeAnimation() {
    CheckCanvasGroup();
    CanvasGroup* group = canvasGroup.get();
    if (!group) {
        isFading = false;  // no fader image: nothing fades and no midpoint action runs
        return;
    }
    group->alpha = math::smoothDamp(group->alpha, targetAlpha, currentVelocity, Speed,
                                    std::numeric_limits<float>::infinity(), time().unscaledDeltaTime);
    if (!(std::abs(group->alpha - targetAlpha) < kFadeTolerance)) return;
    group->alpha = targetAlpha;
    isFading = false;
    if (targetAlpha == 1)
        reachFullBlack();
    else
        group->blocksRaycasts = false;
}

void InGameUiManager::MidPointReached() { reachFullBlack(); }

void InGameUiManager::reachFullBlack() {
    if (faderActionToPerform) faderActionToPerform();
    isFading = true;
    targetAlpha = 0;
}

}  // namespace quarn::game
