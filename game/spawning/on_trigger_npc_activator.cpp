#include "game/spawning/on_trigger_npc_activator.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/scene/reflection.h"
#include "kits/shooter/layers_and_tags.h"

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectComponent<OnTriggerNpcActivator>("OnTriggerNpcActivator");
    return true;
}();

// The enemy a spawn point holds is its first child; a spawn point without one is ignored.
void switchEnemy(Collider& spawnPoint, bool alive) {
    GameObject& point = spawnPoint.gameObject();
    if (!point.compareTag(shooter::tags::NpcSpawn)) return;
    const Transform& place = point.transform();
    if (place.childCount() == 0) return;
    place.child(0).gameObject().setActive(alive);
}
}  // namespace

void OnTriggerNpcActivator::onTriggerEnter(Collider& other) { switchEnemy(other, true); }
void OnTriggerNpcActivator::onTriggerExit(Collider& other) { switchEnemy(other, false); }

}  // namespace quarn::game
