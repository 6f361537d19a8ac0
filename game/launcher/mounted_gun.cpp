/*
 * Runs a gun the player is fixed to. The update puts away the on-foot weapons if that is still to
 * be done, refreshes the touch controls and fires while a trigger is held; the fixed step pins the
 * player to the seat and the late update turns the barrel along the aim. Rounds are cast along the
 * camera's aim ray, while flash and tracer start at the muzzle. crosshairShown gates both firing
 * and the touch controls, and storedWeapons_ remembers what to bring back on disable.
 */
#include "game/launcher/mounted_gun.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/reflection.h"
#include "game/control/quarn_manager.h"
#include "kits/shooter/camera/camera_control.h"
#include "kits/shooter/player/fps_movement.h"
#include "kits/shooter/fighter/fighter_command.h"
#include "kits/shooter/weapons/effect_spawn.h"
#include "kits/shooter/weapons/hit_delivery.h"
#include "kits/shooter/weapons/weapon_inventory.h"

namespace quarn::game {

namespace {

const bool registered = [] {
    reflectRecord<TargetBlast>("TargetBlast")
        .field("force", &TargetBlast::force)
        .field("upwards", &TargetBlast::upwards);
    reflectComponent<MountedGun>("MountedGun")
        .field("crosshair", &MountedGun::crosshair)
        .field("touchControls", &MountedGun::touchControls)
        .field("seat", &MountedGun::seat)
        .field("barrel", &MountedGun::barrel)
        .field("fireRate", &MountedGun::fireRate)
        .field("range", &MountedGun::range)
        .field("roundRadius", &MountedGun::roundRadius)
        .field("blast", &MountedGun::blast)
        .field("downedStayTime", &MountedGun::downedStayTime)
        .field("fireSound", &MountedGun::fireSound)
        .field("crosshairShown", &MountedGun::crosshairShown)
        .method("Trigger", &MountedGun::Trigger)
        .method("setCrosshairShown", &MountedGun::setCrosshairShown);
    return true;
}();

}  // namespace

void MountedGun::setCrosshairShown(bool shown) {
    crosshairShown = shown;
    if (GameObject* mark = crosshair.get()) mark->setActive(shown);
}

void MountedGun::Trigger(bool held) { trigger_ = held; }

bool MountedGun::triggerHeld() const {
    if (trigger_) return true;
    GameObject* player = shooter::CameraControl::mainPlayer(world());
    const auto* input = player ? player->getComponent<shooter::FighterCommand>() : nullptr;
    return input && input->fireHold;
}

glm::vec3 MountedGun::muzzle() const {
    const Transform* gun = barrel ? barrel.get() : &transform();
    if (const Transform* end = gun->find("Muzzle")) return end->position();
    return gun->position();
}

// Gives no point both when the gun is not ready and when the round hits nothing; the second case
// still spends the round and shows flash and tracer.
std::optional<glm::vec3> MountedGun::fire() {
    const auto aim = shooter::CameraControl::aimRay(world());
    const PhysicsWorld* physics = world().service<PhysicsWorld>();
    if (!crosshairShown || !aim || !physics || time().time + 1e-9 < nextRound_) return std::nullopt;
    // Counted from now, not from the last due time, so a late frame is not made up for. At 60
    // frames a second and a fireRate of 0.12 the next round leaves on the eighth frame, after
    // about 0.133 s. The tiny tolerance in the check above absorbs rounding.
    nextRound_ = time().time + fireRate;
    const glm::vec3 from = muzzle();
    shooter::spawnEffect(world(), "muzzle_flash", from, aim->direction);
    shooter::spawnEffect(world(), "tracer", from, aim->direction);
    if (auto* source = gameObject().getComponent<AudioSource>(); source && !fireSound.empty())
        source->playOneShot(fireSound);
    // The cast starts at the aim ray's origin, not at the muzzle, so its reach is lengthened by
    // eyeDistance: with a range of 600 and an eyeDistance of 4 it goes 604.
    const auto hit = physics->sphereCast(aim->origin, roundRadius, aim->direction, range + aim->eyeDistance,
                                         shooter::playerShotLayers(), QueryTriggerInteraction::Ignore);
    if (!hit || !hit->collider) return std::nullopt;
    // A target already downed gives nullptr here, so hitting it again raises dust and adds nothing
    // to the count.
    if (GameObject* downed = downWalkedTarget(hit->collider->gameObject(), hit->point, aim->direction, blast)) {
        ++downed_;
        shooter::spawnEffect(world(), "explosion", hit->point, hit->normal);
        startRoutine(clearAway(downed));
    } else {
        shooter::spawnEffect(world(), "impact_dust", hit->point, hit->normal);
    }
    return hit->point;
}

// Holds a Ref across the wait, as something else may destroy the target before the time is up;
// there is then nothing left to clear.
Routine MountedGun::clearAway(Ref<GameObject> downed) {
    co_await waitSeconds(downedStayTime);
    if (GameObject* target = downed.get()) world().destroy(*target);
}

// The player mans the gun as long as it is active: the on-foot weapons would fire with the same
// input, so they are put away meanwhile.
void MountedGun::onEnable() { putAwayPlayerWeapons(true); }
void MountedGun::onDisable() { putAwayPlayerWeapons(false); }

void MountedGun::putAwayPlayerWeapons(bool away) {
    if (!away) {
        if (GameObject* weapons = storedWeapons_.get()) weapons->setActive(true);
        storedWeapons_.reset();
        return;
    }
    GameObject* player = shooter::CameraControl::mainPlayer(world());
    shooter::WeaponInventory* rig = player ? shooter::WeaponInventory::of(*player) : nullptr;
    // Weapons that are already hidden are not stored, so onDisable does not switch on what the gun
    // did not switch off.
    if (!rig || !rig->gameObject().activeSelf()) return;
    storedWeapons_ = &rig->gameObject();
    rig->gameObject().setActive(false);
}

void MountedGun::update() {
    if (storedWeapons_.get() == nullptr) putAwayPlayerWeapons(true);  // the player may arrive after the gun
    showTouchControls();
    if (triggerHeld()) fire();
}

// Only in touch mode: with the mouse they would catch the clicks meant to fire.
void MountedGun::showTouchControls() {
    GameObject* controls = touchControls.get();
    if (!controls) return;
    const QuarnManager* bridge = QuarnManager::Instance.get();
    const bool shown = crosshairShown && bridge && bridge->inputMode == InputMode::touch;
    if (controls->activeSelf() != shown) controls->setActive(shown);
    // Controls hidden in mid-press may never report the release, so the held state is dropped
    // here, before update reads it.
    if (!shown) trigger_ = false;
}

// Held at the seat every step, so a seat that moves carries the player along.
void MountedGun::fixedUpdate() {
    GameObject* player = shooter::CameraControl::mainPlayer(world());
    auto* legs = player ? player->getComponent<shooter::FPSMovement>() : nullptr;
    if (legs && seat) legs->teleport(seat->position());
}

void MountedGun::lateUpdate() {
    const auto aim = shooter::CameraControl::aimRay(world());
    if (aim && barrel) barrel->lookAt(barrel->position() + aim->direction);
}

}  // namespace quarn::game
