/*
 * Keeps a fighter's weapons as child objects and decides which one is active. Each frame update
 * reads the fighter's command record and turns its presses into a weapon switch or a grenade. A
 * switch is a routine spread over several frames: the old weapon sinks, current changes, then the
 * new one rises, and switching_ turns away other requests until it ends. throwGrenade works apart
 * from the slots, launching a projectile along the owner's aim and taking a round from the grenade
 * weapon.
 */
#include "kits/shooter/weapons/weapon_inventory.h"

#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/reflection.h"
#include "kits/shooter/camera/camera_control.h"
#include "kits/shooter/layers_and_tags.h"
#include "kits/shooter/player/fps_player.h"
#include "kits/shooter/fighter/fighter_command.h"
#include "kits/shooter/fighter/fighter_eyes.h"
#include "kits/shooter/weapons/thrown_grenade.h"
#include "kits/shooter/weapons/weapon.h"
#include "kits/shooter/weapons/weapon_effects.h"

namespace quarn::shooter {

namespace {
const bool registered = [] {
    reflectComponent<WeaponInventory>("WeaponInventory")
        .field("player", &WeaponInventory::player)
        .field("primary", &WeaponInventory::primary)
        .field("secondary", &WeaponInventory::secondary)
        .field("current", &WeaponInventory::current)
        .field("lowerTime", &WeaponInventory::lowerTime)
        .field("raiseTime", &WeaponInventory::raiseTime)
        .field("lowerDistance", &WeaponInventory::lowerDistance)
        .field("drawer", &WeaponInventory::drawer);
    return true;
}();

// Fallbacks for a projectile without a collider or rigidbody; a template that brings its own keeps
// its size and mass.
constexpr float kGrenadeRadius = 0.08f;
constexpr float kGrenadeMass = 0.4f;
}  // namespace

Weapon* WeaponInventory::weapon(GunType slot) const {
    switch (slot) {
        case GunType::Primary: return primary.get();
        case GunType::Secondry: return secondary.get();
        case GunType::Current: return current.get();
    }
    return nullptr;
}

std::vector<Weapon*> WeaponInventory::weapons() const {
    std::vector<Weapon*> out;
    for (Transform* child : transform().children())
        if (Weapon* w = child->gameObject().getComponent<Weapon>()) out.push_back(w);
    return out;
}

Weapon* WeaponInventory::find(WeaponName name) const {
    for (Weapon* w : weapons())
        if (w->weaponName == name) return w;
    return nullptr;
}

WeaponInventory* WeaponInventory::of(const GameObject& player) {
    for (WeaponInventory* rig : player.world().objectsOfType<WeaponInventory>())
        if (rig->player.get() == &player) return rig;
    return nullptr;
}

FighterCommand* WeaponInventory::controls() const {
    GameObject* body = player.get();
    return body ? body->getComponent<FighterCommand>() : nullptr;
}

WeaponEffects* WeaponInventory::effects() const {
    if (WeaponEffects* given = drawer.get()) return given;
    return gameObject().getComponent<WeaponEffects>();
}

// A weapon that is missing, not carried or a grenade leaves its slot empty. Without a primary the
// secondary comes to hand; with neither, show gets null and every weapon goes inactive.
void WeaponInventory::equip(WeaponName primaryName, WeaponName secondaryName) {
    auto carried = [&](WeaponName name) -> Weapon* {
        Weapon* w = find(name);
        return w && w->haveWeapon && w->weaponClass != WeaponClass::Grenade ? w : nullptr;
    };
    primary = carried(primaryName);
    secondary = carried(secondaryName);
    current = primary ? primary : secondary;
    show(current.get());
}

// Also puts the shown weapon back at rest, since an earlier switch leaves the weapon it put away
// at its lowered position.
void WeaponInventory::show(Weapon* shown) {
    for (Weapon* w : weapons()) {
        w->gameObject().setActive(w == shown);
        if (w == shown) w->transform().setLocalPosition(w->restPosition());
    }
}

void WeaponInventory::start() { show(current.get()); }

bool WeaponInventory::switchTo(WeaponName name) {
    Weapon* to = find(name);
    // A request made during a switch is dropped, not queued. Until the lowering ends, current
    // still names the old weapon.
    if (!to || !to->haveWeapon || to == current.get() || switching_) return false;
    switching_ = true;
    restartRoutine("switch", switchRoutine(current, to));
    return true;
}

Routine WeaponInventory::switchRoutine(Ref<Weapon> from, Ref<Weapon> to) {
    auto lowerTo = [&](Weapon* w, float fraction) {
        w->transform().setLocalPosition(w->restPosition() - glm::vec3(0, lowerDistance * fraction, 0));
    };
    // The weapons are held by Ref and tested before each step, as one may be gone after a wait.
    // With lowerTime 0.15 and lowerDistance 0.35, t = 0.075 gives fraction 0.5, so the weapon
    // hangs 0.175 m below rest. A time of zero skips the loop and its division.
    for (double t = 0; from && t < lowerTime; t += time().deltaTime) {
        lowerTo(from.get(), float(t / lowerTime));
        co_await nextFrame();
    }
    current = to;
    if (!to) {
        switching_ = false;
        co_return;
    }
    show(to.get());
    // show has just set the weapon at rest; the first pass, at t = 0, drops it by the full
    // distance before the routine waits, so it rises from below.
    for (double t = 0; to && t < raiseTime; t += time().deltaTime) {
        lowerTo(to.get(), 1.0f - float(t / raiseTime));
        co_await nextFrame();
    }
    // The loop stops before drawing fraction 0, so this step brings the weapon exactly to rest.
    if (to) lowerTo(to.get(), 0);
    switching_ = false;
}

bool WeaponInventory::throwGrenade() {
    Weapon* grenade = find(WeaponName::Grenade);
    GameObject* owner = player.get();
    // Without an owner there is no aim, so the test below also guards the later use of owner.
    const auto aim = owner ? aimOf(*owner) : std::nullopt;
    if (!grenade || grenade->ammo <= 0 || !aim) return false;
    const glm::vec3 from = aim->origin + aim->direction * (aim->eyeDistance + 0.6f);
    GameObject& thrown = spawnProjectile(world(), grenade->projectile, "Grenade", from);
    if (!thrown.getComponent<Collider>()) thrown.addComponent<SphereCollider>().radius = kGrenadeRadius;
    Rigidbody* body = thrown.getComponent<Rigidbody>();
    if (!body) {
        body = &thrown.addComponent<Rigidbody>();
        body->mass = kGrenadeMass;
    }
    // With the default speed 45 and throwUp 3, a level throw leaves at 45 m/s forward and 3 m/s
    // up.
    body->setVelocity(aim->direction * grenade->projectileSpeed + glm::vec3(0, grenade->throwUp, 0));
    auto& fuse = thrown.addComponent<ThrownGrenade>();
    fuse.fuse = grenade->fuse;
    fuse.radius = grenade->blastRadius;
    fuse.damage = grenade->damage;
    fuse.thrower = &owner->transform();
    // Spent last, so a refused throw costs nothing; only the magazine counts, not the reserve.
    --grenade->ammo;
    return true;
}

void WeaponInventory::update() {
    FighterCommand* input = controls();
    GameObject* body = player.get();
    const FPSPlayer* vitals = body ? body->getComponent<FPSPlayer>() : nullptr;
    const bool throwing = input && input->grenadeHold;
    const bool throwStarted = throwing && !grenadeWasHeld_;
    // Recorded before the early return, so a button held since before a death or restart does not
    // count as a new press afterwards. A long hold throws once.
    grenadeWasHeld_ = throwing;
    if (!input || (vitals && (vitals->dead() || vitals->restarting))) return;
    // When neither slot is in hand this picks the primary. Next, previous and the wheel in either
    // direction all do the same, as there are just two slots to swap.
    Weapon* other = current.get() == primary.get() ? secondary.get() : primary.get();
    if ((input->selectNextPress || input->selectPrevPress || input->mouseWheel != 0) && other)
        switchTo(other->weaponName);
    else if (input->selectWeap1Press && primary)
        switchTo(primary->weaponName);
    else if (input->selectWeap2Press && secondary)
        switchTo(secondary->weaponName);
    if (throwStarted)
        if (Weapon* grenade = find(WeaponName::Grenade)) grenade->fire();
}

}  // namespace quarn::shooter
