/*
 * Registers the status panel's fields and keeps a single panel per world: awake claims Instance,
 * or removes the newcomer when another panel already holds it.
 */
#include "game/hud/status_bar.h"

#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "engine/ui/text.h"

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectComponent<StatusBar>("StatusBar")
        .field("enemy_txt", &StatusBar::enemy_txt)
        .field("health_text", &StatusBar::health_text)
        .field("maxammo_txt", &StatusBar::maxammo_txt)
        .field("remainingammo_txt", &StatusBar::remainingammo_txt)
        .field("maxAmmo_count", &StatusBar::maxAmmo_count)
        .field("ammo_count", &StatusBar::ammo_count)
        .field("health_count", &StatusBar::health_count)
        .field("enemys_count", &StatusBar::enemys_count);
    return true;
}();
}  // namespace

void StatusBar::awake() {
    StatusBar* registered = Instance.in(&world());
    if (registered && registered != this) {
        // The cast picks the component rather than its object as the thing to destroy, so whatever
        // else sits on the object stays.
        world().destroy(static_cast<Component&>(*this));
        return;
    }
    Instance = this;
}

}  // namespace quarn::game
