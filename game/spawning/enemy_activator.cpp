/*
 * Chooses between two enemy groups by a stored number and activates the choice, both on waking and
 * whenever the player enters the volume. STA carries the choice from awake to the trigger event.
 */
#include "game/spawning/enemy_activator.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/scene/reflection.h"
#include "game/state/game_configuration.h"
#include "game/state/game_keys.h"
#include "kits/shooter/layers_and_tags.h"

namespace quarn::game {

namespace {
constexpr int kSecondGroup = 1;

const bool registered = [] {
    reflectComponent<EnemyActivator>("EnemyActivator")
        .field("RussianSoldier", &EnemyActivator::RussianSoldier)
        .field("GermanSoldier", &EnemyActivator::GermanSoldier)
        .field("STA", &EnemyActivator::STA);
    return true;
}();

void activate(const Ref<GameObject>& group) {
    if (GameObject* g = group.get()) g->setActive(true);
}
}  // namespace

void EnemyActivator::awake() {
    // Nothing writes this key yet, so a fresh profile always meets the first group.
    const bool second = GameConfiguration::GetIntegerGameKeyValue(kEnemySkinKey) == kSecondGroup;
    // Replaces whatever STA the scene had loaded. The group not chosen is left as it was, not
    // switched off.
    STA = second ? GermanSoldier : RussianSoldier;
    activate(STA);
}

void EnemyActivator::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag(shooter::tags::Player)) activate(STA);
}

}  // namespace quarn::game
