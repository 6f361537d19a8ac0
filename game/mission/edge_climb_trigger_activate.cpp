/*
 * Enables the referenced box collider whenever something enters this object's trigger, without
 * checking what it was; with an empty reference the entry has no effect.
 */
#include "game/mission/edge_climb_trigger_activate.h"

#include "engine/physics/box_collider.h"
#include "engine/scene/reflection.h"

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectComponent<EdgeClimbTriggerActivate>("EdgeClimbTriggerActivate")
        .field("triggerToActivate", &EdgeClimbTriggerActivate::triggerToActivate);
    return true;
}();
}  // namespace

void EdgeClimbTriggerActivate::onTriggerEnter(Collider&) {
    if (BoxCollider* volume = triggerToActivate.get()) volume->setEnabled(true);
}

}  // namespace quarn::game
