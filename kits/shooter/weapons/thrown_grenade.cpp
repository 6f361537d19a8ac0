/*
 * Counts the fuse down in fixed steps and then explodes once: blast, effect, sound, and
 * announcements to the world's listeners. The spent grenade stays for two seconds with its
 * colliders and body switched off, so its sound can finish before the object is destroyed.
 */
#include "kits/shooter/weapons/thrown_grenade.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/reflection.h"
#include "kits/shooter/layers_and_tags.h"
#include "kits/shooter/player/fps_player.h"
#include "kits/shooter/shooter_events.h"
#include "kits/shooter/weapons/effect_spawn.h"
#include "kits/shooter/world/blast.h"

namespace quarn::shooter {

namespace {
const bool registered = [] {
    reflectComponent<ThrownGrenade>("ThrownGrenade")
        .field("fuse", &ThrownGrenade::fuse)
        .field("radius", &ThrownGrenade::radius)
        .field("damage", &ThrownGrenade::damage)
        .field("push", &ThrownGrenade::push);
    return true;
}();

constexpr float kBlastNoise = 60;

}  // namespace

void ThrownGrenade::fixedUpdate() {
    if (exploded_) return;
    // Time is added up per step, so with the default fuse of 3 the grenade goes off on the first
    // step that brings the total to 3 s or more.
    burnt_ += time().deltaTime;
    if (burnt_ >= fuse) explode();
}

// Half of the damage still reaches the edge, and a wall shields what stands behind it.
Blast ThrownGrenade::blastAt(glm::vec3 centre) {
    Blast blast = Blast::at(centre, radius, damage, push, &transform());
    // With the default damage of 220, the edge at 6 m still gets 110.
    blast.edgeShare = 0.5f;
    blast.needsSight = true;
    blast.layers = kShotLayers;
    blast.attacker = thrower.get();
    blast.means = MeansOfDeath::Grenade;
    blast.weapon = WeaponName::Grenade;
    // The thrower may be gone by the time the fuse ends, so it is checked before its object is
    // read.
    blast.byPlayer = thrower && isPlayer(&thrower->gameObject());
    return blast;
}

void ThrownGrenade::explode() {
    if (exploded_) return;
    // Set before the blast is applied, so that if the blast or a listener calls explode again on
    // this grenade, the call returns at once instead of repeating the damage.
    exploded_ = true;
    const glm::vec3 centre = transform().position();
    applyBlast(world(), blastAt(centre));
    spawnEffect(world(), "explosion", centre, {0, 1, 0});
    if (auto* source = gameObject().getComponent<AudioSource>()) source->playOneShot("explosion");
    ShooterEvents& events = ShooterEvents::of(world());
    // Listeners receive the grenade object itself, which lives on until the delayed removal below.
    events.detonations.invoke(centre, radius, gameObject());
    events.noises.invoke(centre, kBlastNoise, thrower.get());
    // The sound plays out; then the grenade goes.
    for (Collider* c : gameObject().getComponents<Collider>()) c->setEnabled(false);
    if (auto* body = gameObject().getComponent<Rigidbody>()) body->setEnabled(false);
    invoke("remove", 2.0, [this] { world().destroy(gameObject()); });
}

}  // namespace quarn::shooter
