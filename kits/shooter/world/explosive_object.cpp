/*
 * Turns lost hit points, or a direct call to Detonate, into a single explosion. Each hurt is noted
 * for blame before it is counted, so the hurt that sets it off is already credited when the blast
 * is built. The exploded flag guards both entrances.
 */
#include "kits/shooter/world/explosive_object.h"

#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "kits/shooter/shooter_events.h"
#include "kits/shooter/world/blast.h"
#include "kits/shooter/world/explosion_effect.h"

namespace quarn::shooter {

namespace {

constexpr float kNoiseReach = 60;

const bool registered = [] {
    reflectComponent<ExplosiveObject>("ExplosiveObject")
        .field("hitPoints", &ExplosiveObject::hitPoints)
        .field("toughness", &ExplosiveObject::toughness)
        .field("radius", &ExplosiveObject::radius)
        .field("damage", &ExplosiveObject::damage)
        .field("force", &ExplosiveObject::force)
        .field("effect", &ExplosiveObject::effect)
        .field("sound", &ExplosiveObject::sound)
        .field("vehicle", &ExplosiveObject::vehicle)
        .method("Detonate", &ExplosiveObject::Detonate);
    return true;
}();

}  // namespace

void ExplosiveObject::awake() {
    // A table value of 50 with a toughness of 4 gives 200 hit points; without a table or a value,
    // the field stays as set.
    if (const EnemyStatsTable* rows = EnemyTuning::in(world())) applyTuning(*rows);
}

void ExplosiveObject::ApplyDamage(const DamageInfo& damage) {
    if (exploded_) return;
    blame_.note(damage);
    hitPoints -= damage.amount;
    if (hitPoints <= 0) Detonate();
}

void ExplosiveObject::Detonate() {
    if (exploded_) return;
    // Raised before the blast, because a chain of explosions can come back here through
    // ApplyDamage while this call is still running.
    exploded_ = true;
    World& w = world();
    const glm::vec3 centre = transform().position();
    GameObject& self = gameObject();
    ShooterEvents& events = ShooterEvents::of(w);
    // Gone from the world before the blast, so neighbours that go off in turn do not hit it again.
    w.destroy(self);
    Blast blast = Blast::at(centre, radius, damage, force, &transform());
    applyBlast(w, blame_.passOn(blast));
    spawnExplosionEffect(w, centre, effect, sound);
    events.noises.invoke(centre, kNoiseReach, &transform());
    if (GameObject* destroyed = vehicle.get()) events.vehicleDestroyed.invoke(*destroyed);
    events.detonations.invoke(centre, radius, self);
}

}  // namespace quarn::shooter
