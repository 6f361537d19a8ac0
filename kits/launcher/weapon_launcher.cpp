/*
 * Turns the player's commands into shots and shots into hits. Each update settles the touch
 * controls, switches weapons and then fires; an instant round strikes at once, while a projectile
 * flies on its own and calls strike when it meets something. Both kinds thus share one place that
 * downs walked targets or deals damage. While the launcher is enabled it keeps the player's own
 * weapons switched off and remembers them in storedWeapons_, so that disabling it can bring them
 * back.
 */
#include "kits/launcher/weapon_launcher.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/reflection.h"
#include "kits/launcher/launcher_projectile.h"
#include "kits/shooter/camera/camera_control.h"
#include "kits/shooter/fighter/fighter_command.h"
#include "kits/shooter/player/fps_movement.h"
#include "kits/shooter/weapons/effect_spawn.h"
#include "kits/shooter/weapons/hit_delivery.h"
#include "kits/shooter/weapons/weapon_inventory.h"

namespace quarn::launcher {

// One listener for all worlds, unlike the running launcher, which is kept per world.
std::function<void(Transform& target)> WeaponLauncher::onTargetDowned;

namespace {

// Runs as the initialiser of a namespace constant, so no other code has to call it. The blast
// record is registered ahead of the component that has it as a field.
const bool registered = [] {
    reflectRecord<TargetBlast>("TargetBlast")
        .field("force", &TargetBlast::force)
        .field("upwards", &TargetBlast::upwards);
    reflectComponent<WeaponLauncher>("WeaponLauncher")
        .field("weapons", &WeaponLauncher::weapons)
        .field("currentWeapon", &WeaponLauncher::currentWeapon)
        .field("showCrosshair", &WeaponLauncher::showCrosshair)
        .field("crosshair", &WeaponLauncher::crosshair)
        .field("touchControls", &WeaponLauncher::touchControls)
        .field("seat", &WeaponLauncher::seat)
        .field("blast", &WeaponLauncher::blast)
        .field("downedStayTime", &WeaponLauncher::downedStayTime)
        .method("Trigger", &WeaponLauncher::Trigger)
        .method("NextWeapon", &WeaponLauncher::NextWeapon)
        .method("setCrosshair", &WeaponLauncher::setCrosshair);
    return true;
}();

// Each world's running launcher, so that worlds side by side never share one.
struct RunningLauncher {
    Ref<WeaponLauncher> launcher;
};

shooter::FighterCommand* playerCommand(const World& world) {
    GameObject* player = shooter::CameraControl::mainPlayer(world);
    return player ? player->getComponent<shooter::FighterCommand>() : nullptr;
}

}  // namespace

WeaponLauncher* WeaponLauncher::of(const World& world) {
    const auto* running = world.service<RunningLauncher>();
    return running ? running->launcher.get() : nullptr;
}

void WeaponLauncher::awake() {
    // The service is made once per world and then reused, so the launcher that woke last is the
    // one that counts.
    auto* running = world().service<RunningLauncher>();
    (running ? *running : world().addService<RunningLauncher>()).launcher = this;
}

void WeaponLauncher::onDestroy() {
    // Clears the entry only if it is still this launcher: when a second one has woken since,
    // destroying the first must leave the second registered.
    if (auto* running = world().service<RunningLauncher>(); running && running->launcher.get() == this) running->launcher.reset();
}

// Also gives or takes leave to fire, since fire refuses while the flag is down, whether or not a
// crosshair object is set.
void WeaponLauncher::setCrosshair(bool shown) {
    showCrosshair = shown;
    if (GameObject* mark = crosshair.get()) mark->setActive(shown);
}

void WeaponLauncher::Trigger(bool held) { trigger_ = held; }

// Null for an index outside the list as well as for an empty entry, so callers must check the
// result.
LauncherWeapon* WeaponLauncher::current() const {
    if (currentWeapon < 0 || currentWeapon >= static_cast<int>(weapons.size())) return nullptr;
    return weapons[currentWeapon].get();
}

void WeaponLauncher::NextWeapon() { selectWeapon(currentWeapon + 1); }
void WeaponLauncher::PreviousWeapon() { selectWeapon(currentWeapon - 1); }

// Only the current weapon shows; the index wraps round the list.
void WeaponLauncher::selectWeapon(int index) {
    const int count = static_cast<int>(weapons.size());
    if (count == 0) return;
    // The remainder of a negative number is negative in C++, hence the added count: with three
    // weapons, -1 becomes 2 and 3 becomes 0. It also brings a currentWeapon set out of range back
    // into the list.
    currentWeapon = ((index % count) + count) % count;
    for (int i = 0; i < count; ++i)
        if (LauncherWeapon* weapon = weapons[i].get()) weapon->gameObject().setActive(i == currentWeapon);
}

bool WeaponLauncher::fire() {
    LauncherWeapon* weapon = current();
    const auto aim = shooter::CameraControl::aimRay(world());
    // Every condition is tested before anything changes, so a refused shot costs no heat, no round
    // and no pause. That makes it fine to call this on every frame while fire is held: ready sets
    // the pace.
    if (!showCrosshair || !weapon || !weapon->gameObject().activeInHierarchy() || !aim || !weapon->ready())
        return false;
    weapon->shotFired();
    const glm::vec3 from = weapon->muzzle();
    shooter::spawnEffect(world(), "muzzle_flash", from, aim->direction);
    if (auto* source = gameObject().getComponent<AudioSource>(); source && !weapon->fireSound.empty())
        source->playOneShot(weapon->fireSound);
    // The projectile heads from the muzzle to the aimed point, while the instant round is cast
    // from the aim's origin and only its tracer starts at the muzzle. The eye distance lengthens
    // the reach of both aims alike.
    if (weapon->shot == ShotKind::Projectile) launchProjectile(*weapon, from, aimedPoint(*weapon, *aim));
    else fireRound(*weapon, from, aim->origin, aim->direction, weapon->range + aim->eyeDistance);
    return true;
}

// An instant round along the crosshair's ray.
void WeaponLauncher::fireRound(LauncherWeapon& weapon, glm::vec3 from, glm::vec3 origin, glm::vec3 direction,
                               float reach) {
    shooter::spawnEffect(world(), "tracer", from, direction);
    const PhysicsWorld* physics = world().service<PhysicsWorld>();
    const auto hit = physics ? physics->sphereCast(origin, weapon.roundRadius, direction, reach,
                                                   shooter::playerShotLayers(), QueryTriggerInteraction::Ignore)
                             : std::nullopt;
    // strike reads the collider without testing it, so a hit that has none must stop here.
    if (hit && hit->collider) strike(*hit, direction, weapon);
}

// What the crosshair is on, or the end of the weapon's reach: a projectile leaves the muzzle for it.
glm::vec3 WeaponLauncher::aimedPoint(const LauncherWeapon& weapon, const shooter::AimRay& aim) const {
    const float reach = weapon.range + aim.eyeDistance;
    const PhysicsWorld* physics = world().service<PhysicsWorld>();
    const auto hit = physics ? physics->raycast(aim.origin, aim.direction, reach, shooter::playerShotLayers(),
                                                QueryTriggerInteraction::Ignore)
                             : std::nullopt;
    return hit ? hit->point : aim.origin + aim.direction * reach;
}

void WeaponLauncher::launchProjectile(LauncherWeapon& weapon, glm::vec3 from, glm::vec3 target) {
    const glm::vec3 toward = target - from;
    // A target right at the muzzle cannot be normalised; straight along +z stands in for it.
    const glm::vec3 direction = glm::length(toward) > 1e-3f ? glm::normalize(toward) : glm::vec3(0, 0, 1);
    shooter::spawnEffect(world(), "tracer", from, direction);
    GameObject& shell = world().createObject("Launcher Projectile");
    shell.transform().setPosition(from);
    auto& flight = shell.addComponent<LauncherProjectile>();
    // The shot needs launcher, weapon, speed and range together: its first physics step destroys
    // it if one of them is missing or zero.
    flight.launcher = this;
    flight.weapon = &weapon;
    flight.velocity = direction * weapon.projectileSpeed;
    flight.rangeLeft = weapon.range;
}

void WeaponLauncher::strike(const RaycastHit& hit, glm::vec3 direction, const LauncherWeapon& weapon) {
    // Walked targets come first and return early, so the hit that downs one deals no damage on
    // top. One whose walker has already stopped yields null and takes the damage below.
    if (GameObject* downed = knockDownWalkedTarget(hit.collider->gameObject(), hit.point, direction, blast)) {
        ++downed_;
        shooter::spawnEffect(world(), "explosion", hit.point, hit.normal);
        // Calling an empty std::function throws, so a game that set no listener is skipped.
        if (onTargetDowned) onTargetDowned(downed->transform());
        startRoutine(clearAway(downed));
        return;
    }
    shooter::spawnEffect(world(), weapon.shot == ShotKind::Projectile ? "explosion" : "impact_dust", hit.point,
                         hit.normal);
    shooter::DamageInfo damage;
    damage.amount = weapon.damage;
    GameObject* player = shooter::CameraControl::mainPlayer(world());
    // Without a main player the hit is still delivered, with no attacker named.
    damage.attacker = player ? &player->transform() : nullptr;
    damage.inflictor = &transform();
    damage.origin = weapon.muzzle();
    damage.direction = direction;
    damage.means = weapon.shot == ShotKind::Projectile ? shooter::MeansOfDeath::Shell : shooter::MeansOfDeath::Shot;
    damage.byPlayer = true;
    damage.bodyForce = weapon.damage;
    shooter::deliverHit(hit, damage);
}

Routine WeaponLauncher::clearAway(Ref<GameObject> downed) {
    co_await waitSeconds(downedStayTime);
    // Asked again after the wait, because something else may have destroyed the target in the
    // meantime.
    if (GameObject* target = downed.get()) world().destroy(*target);
}

// The player mans the launcher as long as it is active: the on-foot weapons would fire with the
// same input, so they are put away meanwhile.
void WeaponLauncher::onEnable() {
    // Selecting the index it already has switches off the other weapons, which may all be active
    // at the start.
    selectWeapon(currentWeapon);
    putAwayPlayerWeapons(true);
}
void WeaponLauncher::onDisable() { putAwayPlayerWeapons(false); }

void WeaponLauncher::putAwayPlayerWeapons(bool away) {
    if (!away) {
        if (GameObject* stored = storedWeapons_.get()) stored->setActive(true);
        storedWeapons_.reset();
        return;
    }
    GameObject* player = shooter::CameraControl::mainPlayer(world());
    shooter::WeaponInventory* rig = player ? shooter::WeaponInventory::of(*player) : nullptr;
    // Weapons that are already off are not stored, so disabling the launcher does not switch on
    // something it never put away.
    if (!rig || !rig->gameObject().activeSelf()) return;
    storedWeapons_ = &rig->gameObject();
    rig->gameObject().setActive(false);
}

void WeaponLauncher::update() {
    if (storedWeapons_.get() == nullptr) putAwayPlayerWeapons(true);  // the player may arrive after the launcher
    // Runs ahead of readCommands because it drops the on-screen trigger when the controls hide; in
    // the other order a finger still down would fire once more.
    showTouchControls();
    readCommands();
}

void WeaponLauncher::readCommands() {
    const shooter::FighterCommand* command = playerCommand(world());
    // Switching comes before firing, so the newly chosen weapon is the one that shoots in the same
    // frame.
    if (command && command->selectNextPress) NextWeapon();
    if (command && command->selectPrevPress) PreviousWeapon();
    if (trigger_ || (command && command->fireHold)) fire();
}

// Only in touch mode: with the mouse they would catch the clicks meant to fire.
void WeaponLauncher::showTouchControls() {
    GameObject* controls = touchControls.get();
    // Without a controls object the trigger is left as Trigger last set it.
    if (!controls) return;
    const bool shown = showCrosshair && touchMode;
    // Compared first, so setActive is called only on a change and not on every frame.
    if (controls->activeSelf() != shown) controls->setActive(shown);
    if (!shown) trigger_ = false;
}

// Held at the seat every step, so a seat that moves carries the player along.
void WeaponLauncher::fixedUpdate() {
    GameObject* player = shooter::CameraControl::mainPlayer(world());
    auto* legs = player ? player->getComponent<shooter::FPSMovement>() : nullptr;
    if (legs && seat) legs->teleport(seat->position());
}

// The current weapon turns along the aim.
void WeaponLauncher::lateUpdate() {
    const auto aim = shooter::CameraControl::aimRay(world());
    LauncherWeapon* weapon = current();
    // Only the aim's direction is used, added to the weapon's own position, so the barrel runs
    // parallel to the aim instead of converging on its target.
    if (aim && weapon) weapon->transform().lookAt(weapon->transform().position() + aim->direction);
}

}  // namespace quarn::launcher
