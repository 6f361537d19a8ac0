/*
 * Keeps the player's hit points and the item under the crosshair, and reports changes in both
 * through ShooterEvents. Damage first records where and when it came from, then announces the
 * hurt, then at most one death. Each update refreshes the crosshair's item before reading the use
 * control, so a use acts on what this frame's ray found.
 */
#include "kits/shooter/player/fps_player.h"

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/reflection.h"
#include "kits/shooter/camera/camera_control.h"
#include "kits/shooter/layers_and_tags.h"
#include "kits/shooter/fighter/fighter_command.h"
#include "kits/shooter/player/usable_item.h"
#include "kits/shooter/shooter_events.h"
#include "kits/shooter/weapons/weapon_inventory.h"

#include <cmath>

namespace quarn::shooter {

namespace {
const bool registered = [] {
    reflectComponent<FPSPlayer>("FPSPlayer")
        .field("hitPoints", &FPSPlayer::hitPoints)
        .field("maximumHitPoints", &FPSPlayer::maximumHitPoints)
        .field("restarting", &FPSPlayer::restarting)
        .field("useReach", &FPSPlayer::useReach);
    return true;
}();

constexpr LayerMask kUsableLayers = layerBit(layers::World) | layerBit(layers::Characters);
}  // namespace

void FPSPlayer::ApplyDamage(const DamageInfo& damage) {
    const float amount = damage.amount;
    const bool isMelee = damage.melee();
    Transform* attacker = damage.seenComing();
    hitPoints -= amount;
    lastHurtTime = time().time;
    lastHurtWasMelee = isMelee;
    // Cleared first, so a hurt without a known attacker does not keep the previous direction.
    lastAttackDirection = glm::vec3(0);
    if (attacker) {
        glm::vec3 away = attacker->position() - transform().position();
        away.y = 0;
        if (glm::length(away) > 1e-4f) lastAttackDirection = glm::normalize(away);
    }
    // The killing hit is still announced as a hurt, because dead_ is set only below. Later hits
    // lower the hit points but announce nothing.
    if (!dead_) announceHurt(amount, attacker, isMelee);
    if (dead_ || hitPoints > 0) return;
    // Set before the events run, so a listener that deals further damage cannot cause a second
    // death.
    dead_ = true;
    died.invoke();
    ShooterEvents::of(world()).playerDied.invoke(transform());
}

void FPSPlayer::announceHurt(float amount, const Transform* attacker, bool isMelee) {
    PlayerHurtReport report{&transform(), amount, attacker != nullptr, attacker ? attacker->position() : glm::vec3(0), isMelee};
    ShooterEvents::of(world()).playerHurt.invoke(report);
}

// Healing 25 at 90 of 100 stops at 100 and returns true. It does not clear dead_, so it revives no
// one.
bool FPSPlayer::heal(float amount) {
    if (hitPoints >= maximumHitPoints || amount <= 0) return false;
    hitPoints = std::min(maximumHitPoints, hitPoints + amount);
    return true;
}

float FPSPlayer::attackerBearing() const {
    if (glm::length(lastAttackDirection) < 1e-4f) return 0;
    const glm::vec3 forward = transform().forward(), right = transform().right();
    // An attacker exactly to the right gives atan2(1, 0), which is 90 degrees. The zero direction
    // returned early above reads the same as dead ahead.
    return glm::degrees(std::atan2(glm::dot(lastAttackDirection, right), glm::dot(lastAttackDirection, forward)));
}

FighterCommand* FPSPlayer::input() const { return gameObject().getComponent<FighterCommand>(); }

WeaponEffects* FPSPlayer::weaponEffects() const {
    WeaponInventory* rig = WeaponInventory::of(gameObject());
    return rig ? rig->effects() : nullptr;
}

UsableItem* FPSPlayer::usableItem() const {
    GameObject* o = usableObject_.get();
    return o ? o->getComponent<UsableItem>() : nullptr;
}

void FPSPlayer::update() {
    watchCrosshair();
    FighterCommand* controls = input();
    UsableItem* item = usableItem();
    if (!controls || !item || restarting || dead_) return;
    if (controls->usePress || controls->useHold) item->use(*this);
}

void FPSPlayer::watchCrosshair() {
    GameObject* found = nullptr;
    const PhysicsWorld* physics = world().service<PhysicsWorld>();
    if (const auto aim = CameraControl::aimRay(world()); physics && aim) {
        // useReach counts from the eye's distance along the ray: with 3 m to the eye and a reach
        // of 2.5, the ray is 5.5 m long.
        const float reach = aim->eyeDistance + useReach;
        if (auto hit = physics->raycast(aim->origin, aim->direction, reach, kUsableLayers, QueryTriggerInteraction::Collide))
            if (hit->object && hit->object->getComponent<UsableItem>()) found = hit->object.get();
    }
    // The item may have gone (taken, destroyed) since: that counts as leaving it.
    if (found == usableObject_.get() && (found != nullptr) == restingOnItem_) return;
    usableObject_ = found;
    // Kept beside the reference because that reads null once the item is destroyed. Nothing found
    // would then look unchanged, and only this flag shows that the crosshair had been on an item.
    restingOnItem_ = found != nullptr;
    ShooterEvents::of(world()).usableItemChanged.invoke(found != nullptr, found);
}

bool isPlayer(const GameObject* fighter) { return fighter && fighter->getComponent<FPSPlayer>(); }

}  // namespace quarn::shooter
