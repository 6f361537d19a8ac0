/*
 * Resolves a brain's shot in a single call: it draws the tracer, casts one ray along the aim, then
 * pushes, marks and hurts the first thing met past the shooter, and plays the sound. The caller's
 * ShotReport is refilled with the ray and its hits. The amount dealt is drawn afresh for each hit.
 */
#include "kits/shooter/weapons/aimed_shot.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "kits/shooter/camera/camera_control.h"
#include "kits/shooter/damage/deliver_damage.h"
#include "kits/shooter/layers_and_tags.h"
#include "kits/shooter/npc/sight.h"
#include "kits/shooter/player/fps_player.h"
#include "kits/shooter/weapons/weapon.h"
#include "kits/shooter/weapons/weapon_effects.h"
#include "kits/shooter/weapons/weapon_inventory.h"

namespace quarn::shooter {

namespace {

constexpr float kShotLoudness = 0.8f;  // of full loudness, whatever the shooter's source is set to
constexpr float kTracerDistance = -3;
constexpr float kSwimTracerDistance = 0;

// The fighter's two collider layers, body and lean, get no impact mark from fireAimedShot but
// still pass the layer check in hurt.
bool onPlayersLayers(const GameObject& object) {
    return object.layer == layers::PlayerBody || object.layer == layers::PlayerLean;
}

// Only the world's objects, the player's colliders and the characters take a brain's shot; what
// they are told follows the shot's own rules: no direction, no push, from the shooter's position.
void hurt(const RaycastHit& hit, float amount, Transform& attacker, const Weapon& weapon) {
    GameObject& object = *hit.object;
    const int layer = object.layer;
    if (layer != layers::World && layer != layers::PlayerBody && layer != layers::PlayerLean && layer != layers::Characters)
        return;
    DamageInfo shot;
    shot.amount = amount;
    // The ray deals the hurt directly, so attacker and inflictor are both the shooter.
    shot.attacker = shot.inflictor = &attacker;
    shot.origin = attacker.position();
    shot.point = hit.point;
    shot.means = weapon.weaponClass == WeaponClass::Melee ? MeansOfDeath::Melee : MeansOfDeath::Shot;
    shot.weapon = weapon.weaponName;
    shot.byPlayer = isPlayer(&attacker.gameObject());
    deliverDamage(object, shot);
}

void sound(Weapon& weapon) {
    AudioSource* source = weapon.gameObject().getComponentInParent<AudioSource>();
    if (!source) return;
    source->clip = weapon.fireSound;
    source->pitch = weapon.world().random().range(weapon.lowestPitch, 1.0f);
    // Dividing by the source's volume cancels it out: at volume 0.5 the scale is 1.6, which plays
    // at 0.8. A source at volume 0 stays silent, and the check also keeps the division valid.
    if (source->volume > 0) source->playOneShot(weapon.fireSound, kShotLoudness / source->volume);
}

}  // namespace

void fireAimedShot(Weapon& weapon, const AimRay& aim, ShotReport& report) {
    World& world = weapon.world();
    GameObject* owner = weapon.owner();
    // A weapon outside a rig has no owner and then counts as the shooter itself.
    Transform& shooter = owner ? owner->transform() : weapon.transform();
    WeaponInventory* rig = weapon.gameObject().getComponentInParent<WeaponInventory>();
    WeaponEffects* drawer = rig ? rig->effects() : nullptr;
    const bool melee = weapon.weaponClass == WeaponClass::Melee;
    report.origin = aim.origin;
    report.direction = aim.direction;
    // The tracer is drawn before the ray is cast, so a miss shows one too. A weapon with no muzzle
    // of its own gets none.
    if (const std::optional<glm::vec3> muzzle = weapon.ownMuzzle(); muzzle && drawer)
        drawer->Tracer(aim.direction, *muzzle, kTracerDistance, kSwimTracerDistance, false);

    // The report is reused from shot to shot, so old hits must go even when there is no physics
    // world to supply new ones.
    report.hits.clear();
    if (const auto* physics = world.service<PhysicsWorld>())
        report.hits = physics->raycastAll(aim.origin, aim.direction, aim.reach, aim.layers,
                                          QueryTriggerInteraction::Ignore);  // volumes nobody sees stop no shot
    const RaycastHit* hit = firstHitPast(report.hits, shooter);
    // The pointer lies inside report.hits, so subtracting the start gives its index. An index
    // still fits after the report is copied, where a pointer would refer to the old vector.
    report.hitIndex = hit ? static_cast<int>(hit - report.hits.data()) : -1;
    if (hit) {
        // With a fixed step of 0.02 s the divisor is 2, so a weapon force of 100 pushes with 50.
        if (Rigidbody* body = hit->rigidbody.get())
            body->addForceAtPosition(aim.direction * weapon.force / (world.time().fixedDeltaTime * 100), hit->point);
        if (!onPlayersLayers(*hit->object) && drawer)
            drawer->Impact(hit->collider.get(), hit->point, true, melee, hit->normal);
        // A damage of 10 gives an amount from 10 to 20.
        report.damage = world.random().range(weapon.damage, 2 * weapon.damage);
        hurt(*hit, report.damage, shooter, weapon);
    }
    sound(weapon);
}

}  // namespace quarn::shooter
