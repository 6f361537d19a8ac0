/*
 * Exposes the owning object's active switch as a reflected method taking a bool; it keeps no state
 * of its own.
 */
#include "game/menus/object_activator.h"

#include "engine/core/game_object.h"
#include "engine/scene/reflection.h"

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectComponent<ObjectActivator>("ObjectActivator").method("SetActive", &ObjectActivator::SetActive);
    return true;
}();
}  // namespace

void ObjectActivator::SetActive(bool active) { gameObject().setActive(active); }

}  // namespace quarn::game
