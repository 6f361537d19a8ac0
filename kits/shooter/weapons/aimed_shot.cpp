#include "kits/shooter/weapons/aimed_shot.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "kits/shooter/camera/camera_control.h"
#include "kits/shooter/damage/damage_receivers.h"
#include "kits/shooter/layers_and_tags.h"
#include "kits/shooter/npc/sight.h"
#include "kits/shooter/weapons/weapon.h"
#include "kits/shooter/weapons/weapon_effects.h"
#include "kits/shooter/weapons/weapon_inventory.h"

namespace quarn::shooter {

namespace {

constexpr float kShotLoudness = 0.8f;  // of full loudness, whatever the shooter's source is set to
constexpr float kTracerDistance = -3;
constexpr float kSwimTracerDistance = 0;

bool onPlayersLayers(const GameObject& object) {
    return object.layer == layers::PlayerBody || object.layer == layers::PlayerLean;
}

void hurtByLayer(GameObject& object, float amount, Transform& attacker, bool melee) {
    switch (object.layer) {
        case layers::World:
            if (auto* fruit = object.getComponent<FallingFruitReceiver>()) fruit->ApplyDamage(amount);
            if (auto* breakable = object.getComponent<BreakableReceiver>()) breakable->ApplyDamage(amount);
            else if (auto* explosive = object.getComponent<ExplosiveReceiver>()) explosive->ApplyDamage(amount);
            else if (auto* mine = object.getComponent<MineReceiver>()) mine->Detonate();
            break;
        case layers::PlayerBody:
        case layers::PlayerLean:
            if (auto* player = object.getComponent<PlayerDamageReceiver>()) player->ApplyDamage(amount, &attacker, melee);
            if (auto* lean = object.getComponent<LeanDamageReceiver>()) lean->ApplyDamage(amount, &attacker);
            break;
        case layers::Characters: {
            CharacterHit shot;
            shot.amount = amount;
            shot.attackerPosition = attacker.position();
            shot.attacker = &attacker;
            if (auto* character = object.getComponent<CharacterDamageReceiver>()) character->ApplyDamage(shot);
            if (auto* location = object.getComponent<LocationDamageReceiver>()) location->ApplyDamage(shot);
            break;
        }
        default: break;
    }
}

void sound(Weapon& weapon) {
    AudioSource* source = weapon.gameObject().getComponentInParent<AudioSource>();
    if (!source) return;
    source->clip = weapon.fireSound;
    source->pitch = weapon.world().random().range(weapon.lowestPitch, 1.0f);
    if (source->volume > 0) source->playOneShot(weapon.fireSound, kShotLoudness / source->volume);
}

}  // namespace

void fireAimedShot(Weapon& weapon, const AimRay& aim, ShotReport& report) {
    World& world = weapon.world();
    GameObject* owner = weapon.owner();
    Transform& shooter = owner ? owner->transform() : weapon.transform();
    WeaponInventory* rig = weapon.gameObject().getComponentInParent<WeaponInventory>();
    WeaponEffects* drawer = rig ? rig->effects() : nullptr;
    const bool melee = weapon.weaponClass == WeaponClass::Melee;
    report.origin = aim.origin;
    report.direction = aim.direction;
    if (const std::optional<glm::vec3> muzzle = weapon.ownMuzzle(); muzzle && drawer)
        drawer->Tracer(aim.direction, *muzzle, kTracerDistance, kSwimTracerDistance, false);

    report.hits.clear();
    if (const auto* physics = world.service<PhysicsWorld>())
        report.hits = physics->raycastAll(aim.origin, aim.direction, aim.reach, aim.layers,
                                          QueryTriggerInteraction::Ignore);  // volumes nobody sees stop no shot
    const RaycastHit* hit = firstHitPast(report.hits, shooter);
    report.hitIndex = hit ? static_cast<int>(hit - report.hits.data()) : -1;
    if (hit) {
        if (Rigidbody* body = hit->rigidbody.get())
            body->addForceAtPosition(aim.direction * weapon.force / (world.time().fixedDeltaTime * 100), hit->point);
        if (!onPlayersLayers(*hit->object) && drawer)
            drawer->Impact(hit->collider.get(), hit->point, true, melee, hit->normal);
        report.damage = world.random().range(weapon.damage, 2 * weapon.damage);
        hurtByLayer(*hit->object, report.damage, shooter, melee);
    }
    sound(weapon);
}

}  // namespace quarn::shooter
