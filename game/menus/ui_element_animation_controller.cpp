/*
 * Puts the element at startPos and starts a named routine that tweens it to moveToPos. Enabling
 * and clicking both go through animateElement, and disabling stops the routine. Only x and y reach
 * the element; z is dropped.
 */
#include "game/menus/ui_element_animation_controller.h"

#include "engine/core/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/ui/rect_transform.h"
#include "kits/tween/tween.h"

namespace quarn::game {

namespace {
constexpr const char* kSlide = "slide";

const bool registered = [] {
    reflectComponent<UIElementAnimationController>("UIElementAnimationController")
        .field("startPos", &UIElementAnimationController::startPos)
        .field("moveToPos", &UIElementAnimationController::moveToPos)
        .field("speed", &UIElementAnimationController::speed)
        .field("startWait", &UIElementAnimationController::startWait)
        .field("type", &UIElementAnimationController::type)
        .method("OnClick", &UIElementAnimationController::OnClick);
    return true;
}();
}  // namespace

void UIElementAnimationController::onEnable() { animateElement(); }

void UIElementAnimationController::onDisable() { stopRoutine(kSlide); }

void UIElementAnimationController::animateElement() {
    Ref<RectTransform> rect = gameObject().getComponent<RectTransform>();
    if (!rect) return;
    // Set at once, outside the tween, so the element already sits at its start during startWait
    // instead of where the last slide left it.
    rect->anchoredPosition = {startPos.x, startPos.y};
    // Reusing one routine name means a click in mid-slide restarts the movement instead of adding
    // a second tween that writes the same position. The callbacks hold the Ref by value and test
    // it on each call, because the element may be gone before the tween ends.
    restartRoutine(kSlide, tween::moveTo(
                               time(), {speed, type, startWait},
                               [rect] { return rect ? glm::vec3(rect->anchoredPosition, 0) : glm::vec3(0); },
                               [rect](glm::vec3 p) {
                                   if (rect) rect->anchoredPosition = {p.x, p.y};
                               },
                               moveToPos));
}

}  // namespace quarn::game
