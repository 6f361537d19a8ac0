/*
 * Fades a menu page and connects its buttons to the screen manager. Show and Hide record a target
 * alpha and an optional action, switch touch blocking and raise their event right away; update
 * then moves the alpha and runs the action on arrival. There is one slot for the pending action,
 * so a new fade replaces the old one along with its action.
 */
#include "game/menus/ui_screen.h"

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "game/menus/ui_manager.h"
#include "game/state/sound_manager.h"

#include <cmath>
#include <limits>

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectComponent<UIScreen>("UIScreen")
        .field("visibility", &UIScreen::visibility)
        .field("timeToFade", &UIScreen::timeToFade)
        .field("screenID", &UIScreen::screenID)
        .field("ButtonToScreenList", &UIScreen::ButtonToScreenList)
        .field("backButton", &UIScreen::backButton)
        .field("OnShow", &UIScreen::OnShow)
        .field("OnHide", &UIScreen::OnHide);
    return true;
}();
}  // namespace

// The group is looked up before any start or update; when there is none, the page still shows and
// hides, but without a fade.
void UIScreen::awake() { canvasGroup = gameObject().getComponent<CanvasGroup>(); }

void UIScreen::start() {
    for (const NavigationPair& pair : ButtonToScreenList) {
        if (Button* button = pair.button.get()) {
            // Captures the target page by value and looks up the manager at click time, so the
            // listener holds no pointer to this page or its list.
            button->onClick.addListener([screen = pair.screen] {
                SoundManager::ClickIfPresent();
                if (UIManager* manager = UIManager::Instance()) manager->GoToScreen(screen);
            });
        }
    }
    if (Button* back = backButton.get()) {
        back->onClick.addListener([] {
            SoundManager::ClickIfPresent();
            if (UIManager* manager = UIManager::Instance()) manager->GoBack();
        });
    }
}

void UIScreen::Show(std::function<void()> postFadeAction) {
    fadeTo(true, std::move(postFadeAction));
    ToggleInteractivity(true);
    // Raised as the fade begins, not when it arrives; work that must wait for the full fade
    // belongs in postFadeAction.
    OnShow.invoke();
}

void UIScreen::Hide(std::function<void()> postFadeAction) {
    fadeTo(false, std::move(postFadeAction));
    ToggleInteractivity(false);
    OnHide.invoke();
}

void UIScreen::setVisible(bool visible) { fadeTo(visible, {}); }

// An action still waiting from an earlier fade is discarded without being run, also when
// setVisible passes an empty one. The alpha is not reset, so a reversed fade continues from its
// present value.
void UIScreen::fadeTo(bool visible, std::function<void()> postFadeAction) {
    targetAlpha = visible ? 1.0f : 0.0f;
    visibility = visible;
    isFading = true;
    _postFadeAction = std::move(postFadeAction);
}

void UIScreen::ToggleInteractivity(bool interactive) {
    if (CanvasGroup* group = canvasGroup.get()) {
        group->blocksRaycasts = interactive;
        return;
    }
    world().log().warning("{} has no canvas group", gameObject().name);
}

void UIScreen::update() {
    if (!isFading) return;
    // A page without a canvas group has nothing to fade: it arrives at once, so navigation goes on.
    if (CanvasGroup* group = canvasGroup.get()) {
        group->alpha = math::smoothDamp(group->alpha, targetAlpha, currentVelocity, timeToFade,
                                        std::numeric_limits<float>::infinity(), time().deltaTime);
        // An alpha of 0.992 on the way to 1 is within 0.01 and is set to exactly 1; a larger gap
        // waits for the next frame.
        if (std::abs(group->alpha - targetAlpha) >= kArrivalTolerance) return;
        group->alpha = targetAlpha;
    }
    // Cleared before the action runs: a fade started by the action sets the flag again, and
    // clearing it afterwards would leave that fade stuck.
    isFading = false;
    // The action may start another fade on this page: take it out first.
    if (auto action = std::exchange(_postFadeAction, {})) action();
}

}  // namespace quarn::game
