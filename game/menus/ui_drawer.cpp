/*
 * Slides the drawer vertically between offset 0 and minus its height. Show and Dismiss only set
 * the target and raise isSliding; update then moves the panel a little each frame until it
 * arrives. The buttons wired in awake go through UIManager, which changes the page and then
 * dismisses the drawer.
 */
#include "game/menus/ui_drawer.h"

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/scene/reflection.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/menus/ui_manager.h"
#include "game/state/sound_manager.h"

#include <cmath>
#include <limits>

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectComponent<UIDrawer>("UIDrawer")
        .field("timeToSlide", &UIDrawer::timeToSlide)
        .field("ButtonToScreenList", &UIDrawer::ButtonToScreenList)
        .method("Show", &UIDrawer::Show)
        .method("Dismiss", &UIDrawer::Dismiss);
    return true;
}();
}  // namespace

void UIDrawer::awake() {
    drawerRect = gameObject().getComponent<RectTransform>();
    for (const NavigationPair& pair : ButtonToScreenList) {
        if (Button* button = pair.button.get()) {
            // The page is copied into the handler, so the handler does not depend on the list
            // entry. The manager is looked up at click time, so it need not exist yet when awake
            // runs.
            button->onClick.addListener([screen = pair.screen] {
                SoundManager::ClickIfPresent();
                UIManager* manager = UIManager::Instance();
                if (!manager) return;
                manager->GoToScreen(screen);
                manager->DismissDrawer();
            });
        }
    }
}

void UIDrawer::Show() {
    // A panel with sizeDelta.y of 300 gets the target -300.
    targetXPos = drawerRect ? -drawerRect->sizeDelta.y : 0;
    isSliding = true;
}

void UIDrawer::Dismiss() {
    targetXPos = 0;
    isSliding = true;
}

void UIDrawer::update() {
    RectTransform* rect = drawerRect.get();
    if (!isSliding || !rect) return;
    // Starts from the panel's real position and carries currentVelocity over between frames, so
    // reversing in mid-slide continues smoothly from where the panel is. The infinite limit means
    // no speed cap.
    currentXPos = math::smoothDamp(rect->anchoredPosition.y, targetXPos, currentVelocity, timeToSlide,
                                   std::numeric_limits<float>::infinity(), time().deltaTime);
    // Damping slows down as it nears the target, so the last hundredth is snapped; this lands the
    // panel exactly and ends the per-frame work.
    if (std::abs(currentXPos - targetXPos) < kArrivalTolerance) {
        currentXPos = targetXPos;
        isSliding = false;
    }
    rect->anchoredPosition.y = currentXPos;
}

}  // namespace quarn::game
