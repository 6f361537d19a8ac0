/*
 * Walks the player from hide to hide, one press at a time. A press starts the bridge's walk and
 * withdraws the control; the arrival callback counts the hide and offers the control again if
 * another remains. The counter is both the progress and the index of the next hide.
 */
#include "game/stealth/hide_route.h"

#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/scene/reflection.h"
#include "game/control/quarn_manager.h"

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectComponent<HideRoute>("HideRoute")
        .field("hides", &HideRoute::hides)
        .field("moveControl", &HideRoute::moveControl)
        .field("reached", &HideRoute::reached)
        .method("MoveToNextHide", &HideRoute::MoveToNextHide);
    return true;
}();
}  // namespace

void HideRoute::onEnable() { offerControl(); }

void HideRoute::MoveToNextHide() {
    QuarnManager* bridge = QuarnManager::Instance.get();
    // With three hides, reached goes from 0 to 3; at 3 nothing lies ahead and a press is ignored,
    // as is one during a walk.
    if (walking_ || reached >= static_cast<int>(hides.size()) || !bridge || !bridge->agent) return;
    Transform* hide = hides[static_cast<std::size_t>(reached)].get();
    if (!hide) return;
    // Set before the bridge is called, so that an arrival reported during that call is not
    // overwritten.
    walking_ = true;
    offerControl();
    // The bridge outlives a walk only while the level does; a route gone meanwhile is skipped.
    bridge->MovePlayerToPoint(hide, [route = Ref<HideRoute>(this)] {
        if (HideRoute* self = route.get()) self->arrive();
    });
}

void HideRoute::arrive() {
    walking_ = false;
    ++reached;
    offerControl();
}

void HideRoute::offerControl() {
    if (GameObject* control = moveControl.get())
        control->setActive(!walking_ && reached < static_cast<int>(hides.size()));
}

}  // namespace quarn::game
