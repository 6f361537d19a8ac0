/*
 * Funnels both triggers, a fighter stepping in and a hurt of whatever amount, into Detonate, which
 * runs its course once. There the mine is destroyed first, then come the blast, the effect and the
 * announcements to listeners.
 */
#include "kits/shooter/world/mine.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/scene/reflection.h"
#include "kits/shooter/damage/character_damage.h"
#include "kits/shooter/player/fps_player.h"
#include "kits/shooter/shooter_events.h"
#include "kits/shooter/world/blast.h"
#include "kits/shooter/world/explosion_effect.h"

namespace quarn::shooter {

namespace {

constexpr float kNoiseReach = 60;

const bool registered = [] {
    reflectComponent<Mine>("Mine")
        .field("radius", &Mine::radius)
        .field("damage", &Mine::damage)
        .field("force", &Mine::force)
        .field("effect", &Mine::effect)
        .field("sound", &Mine::sound)
        .method("Detonate", &Mine::Detonate);
    return true;
}();

// Only fighters set it off by walking in: the player and the characters, not a rolling crate.
bool stepsOnMines(GameObject& object) {
    // The parents are searched too, since the collider that enters may sit on a limb or another
    // child of the fighter.
    return object.getComponentInParent<FPSPlayer>() || object.getComponentInParent<CharacterDamage>();
}

}  // namespace

void Mine::onTriggerEnter(Collider& other) {
    if (stepsOnMines(other.gameObject())) Detonate();
}

void Mine::Detonate() {
    if (detonated_) return;
    // Its own blast or a neighbour's may call ApplyDamage again during this call; the flag ends
    // that at once.
    detonated_ = true;
    World& w = world();
    const glm::vec3 centre = transform().position();
    GameObject& self = gameObject();
    w.destroy(self);
    Blast blast = Blast::at(centre, radius, damage, force, &transform());
    // Must be set before applyBlast, which is handed the blast on the next line.
    blast.means = MeansOfDeath::Mine;
    applyBlast(w, blast);
    spawnExplosionEffect(w, centre, effect, sound);
    ShooterEvents& events = ShooterEvents::of(w);
    events.noises.invoke(centre, kNoiseReach, &transform());
    events.detonations.invoke(centre, radius, self);
}

}  // namespace quarn::shooter
