/*
 * Turns trigger input into shots. Each update first finishes a due reload, then followTrigger
 * reads the rig's controls and calls fire, which checks timing and ammo before choosing the kind
 * of attack. Brain-aimed weapons go through fireAimedShot; the others cast rays, sweep a sphere,
 * loose an arrow or ask the rig to throw a grenade. The rig above the weapon supplies owner,
 * controls and effects. nextShot_ and reloadEnds_ are points in world time that hold back the next
 * shot.
 */
#include "kits/shooter/weapons/weapon.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/model/model_renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/reflection.h"
#include "kits/shooter/camera/camera_control.h"
#include "kits/shooter/player/fps_movement.h"
#include "kits/shooter/player/fps_player.h"
#include "kits/shooter/fighter/fighter_command.h"
#include "kits/shooter/fighter/fighter_eyes.h"
#include "kits/shooter/player/smooth_look.h"
#include "kits/shooter/shooter_events.h"
#include "kits/shooter/weapons/arrow.h"
#include "kits/shooter/weapons/effect_spawn.h"
#include "kits/shooter/weapons/hit_delivery.h"
#include "kits/shooter/weapons/weapon_effects.h"
#include "kits/shooter/weapons/weapon_inventory.h"

#include <algorithm>

namespace quarn::shooter {

namespace {

// Initialising this constant runs the lambda as part of static initialisation, so the types are
// registered without an explicit call. The returned true only gives the constant a value.
const bool registered = [] {
    reflectEnum<WeaponClass>("WeaponClass", {{"Rifle", WeaponClass::Rifle}, {"Pistol", WeaponClass::Pistol},
                                             {"Shotgun", WeaponClass::Shotgun}, {"Sniper", WeaponClass::Sniper},
                                             {"Melee", WeaponClass::Melee}, {"Bow", WeaponClass::Bow},
                                             {"Grenade", WeaponClass::Grenade}});
    reflectComponent<Weapon>("Weapon")
        .field("weaponName", &Weapon::weaponName)
        .field("weaponClass", &Weapon::weaponClass)
        .field("picture", &Weapon::picture)
        .field("damage", &Weapon::damage)
        .field("magazineSize", &Weapon::magazineSize)
        .field("ammo", &Weapon::ammo)
        .field("reloadAmount", &Weapon::reloadAmount)
        .field("reserveAmmo", &Weapon::reserveAmmo)
        .field("maximumReserve", &Weapon::maximumReserve)
        .field("range", &Weapon::range)
        .field("fireRate", &Weapon::fireRate)
        .field("automatic", &Weapon::automatic)
        .field("pellets", &Weapon::pellets)
        .field("spread", &Weapon::spread)
        .field("movingSpread", &Weapon::movingSpread)
        .field("aimSpreadFactor", &Weapon::aimSpreadFactor)
        .field("crouchSpreadFactor", &Weapon::crouchSpreadFactor)
        .field("recoil", &Weapon::recoil)
        .field("reloadTime", &Weapon::reloadTime)
        .field("zoomFieldOfView", &Weapon::zoomFieldOfView)
        .field("scoped", &Weapon::scoped)
        .field("meleeReach", &Weapon::meleeReach)
        .field("force", &Weapon::force)
        .field("noiseReach", &Weapon::noiseReach)
        .field("fireSound", &Weapon::fireSound)
        .field("lowestPitch", &Weapon::lowestPitch)
        .field("bottomless", &Weapon::bottomless)
        .field("muzzle", &Weapon::muzzle)
        .field("projectileSpeed", &Weapon::projectileSpeed)
        .field("fuse", &Weapon::fuse)
        .field("blastRadius", &Weapon::blastRadius)
        .field("throwUp", &Weapon::throwUp)
        .field("projectile", &Weapon::projectile)
        .field("haveWeapon", &Weapon::haveWeapon);
    return true;
}();

constexpr float kMeleeRadius = 0.3f;

// One hurt of this weapon's along a direction, dealt by whoever holds it.
DamageInfo hurtAlong(const Weapon& weapon, GameObject* holder, glm::vec3 origin, glm::vec3 direction,
                     MeansOfDeath means) {
    DamageInfo hurt;
    hurt.amount = weapon.damage;
    // The holder counts as the inflictor too; loose replaces that with the arrow after this
    // returns.
    hurt.attacker = hurt.inflictor = holder ? &holder->transform() : nullptr;
    hurt.origin = origin;
    hurt.direction = direction;
    hurt.means = means;
    hurt.weapon = weapon.weaponName;
    hurt.byPlayer = isPlayer(holder);
    hurt.bodyForce = weapon.force;
    return hurt;
}

// A direction turned away from `aim` by up to `degrees`, evenly over the cone's disc.
glm::vec3 scatter(glm::vec3 aim, float degrees, Random& random) {
    if (degrees <= 0) return aim;
    // The tangent turns the angle into a sideways distance at unit length: 2 degrees give a disc
    // of radius about 0.035 around the aim's tip.
    const glm::vec2 offset = random.insideUnitCircle() * std::tan(glm::radians(degrees));
    glm::vec3 side = glm::cross(aim, glm::vec3(0, 1, 0));
    // An aim straight up or down is parallel to the up axis and leaves a cross product of zero,
    // which cannot be normalised, so the x axis stands in.
    if (glm::length(side) < 1e-4f) side = glm::vec3(1, 0, 0);
    side = glm::normalize(side);
    const glm::vec3 up = glm::cross(side, aim);
    return glm::normalize(aim + side * offset.x + up * offset.y);
}

}  // namespace

// Copies the given look, or makes a bare named object when there is none. Position and active
// state are set afterwards for both cases, since createObject is given no position.
GameObject& spawnProjectile(World& world, const Ref<GameObject>& look, const char* name, glm::vec3 at) {
    GameObject& spawned = look ? world.instantiate(*look, at, glm::quat(1, 0, 0, 0)) : world.createObject(name);
    spawned.transform().setPosition(at);
    spawned.setActive(true);
    return spawned;
}

void Weapon::applyStoredStats(int storedDamage, int clip, float storedRange, bool carried) {
    // Bare hands and grenades keep the values they already have.
    if (weaponName == WeaponName::Unarmed || weaponName == WeaponName::Grenade) return;
    damage = float(storedDamage);
    magazineSize = clip;
    // The clip size fills three fields, so a stored clip of 30 gives a full magazine of 30 and a
    // reload of up to 30 rounds. The reserve is not touched.
    ammo = clip;
    reloadAmount = clip;
    range = storedRange;
    haveWeapon = carried;
}

// Looked up through the parents on each call, so it follows the weapon when it is moved to another
// rig. It is null outside a rig, which owner, controls and the attacks all check for.
WeaponInventory* Weapon::inventory() const { return gameObject().getComponentInParent<WeaponInventory>(); }

GameObject* Weapon::owner() const {
    WeaponInventory* rig = inventory();
    return rig ? rig->player.get() : nullptr;
}

FighterCommand* Weapon::controls() const {
    WeaponInventory* rig = inventory();
    return rig ? rig->controls() : nullptr;
}

bool Weapon::aimedByBrain() const {
    const FighterCommand* command = controls();
    return command && command->aimAtPoint;
}

void Weapon::spendRound() {
    if (!bottomless) --ammo;
}

// The small tolerance accepts a time that misses nextShot_ only by rounding, which would otherwise
// delay the shot by a whole frame.
bool Weapon::ready() const { return !reloading() && time().time + 1e-9 >= nextShot_; }

float Weapon::currentSpread() const {
    GameObject* body = owner();
    const FPSMovement* legs = body ? body->getComponent<FPSMovement>() : nullptr;
    const FighterCommand* input = controls();
    // Movement is added first and the stance and zoom factors scale the sum. With spread 1 and
    // movingSpread 2, half sprint speed gives 2 degrees, being off the ground as well gives 4, and
    // a zoom factor of 0.5 halves that to 2.
    float degrees = spread;
    if (legs) {
        // Only horizontal speed counts here, and a sprintSpeed of 0 counts as standing still
        // instead of dividing by zero.
        const float run = legs->sprintSpeed > 0 ? glm::length(glm::vec2(legs->velocity().x, legs->velocity().z)) /
                                                       legs->sprintSpeed
                                                 : 0;
        degrees += movingSpread * std::min(1.0f, run);
        if (!legs->grounded()) degrees += movingSpread;
        if (legs->crouched() || legs->prone()) degrees *= crouchSpreadFactor;
    }
    if (input && input->zoomHold) degrees *= aimSpreadFactor;
    return degrees;
}

glm::vec3 Weapon::muzzlePosition() const {
    // From behind, the weapon in view is not drawn: shots leave from the player's hands.
    const GameObject* holder = owner();
    if (const CameraControl* view = holder ? CameraControl::following(*holder) : nullptr; view && view->thirdPerson)
        return view->eye() + view->transform().rotation() * glm::vec3(0.25f, -0.3f, 0.6f);
    if (const std::optional<glm::vec3> own = ownMuzzle()) return *own;
    // With no muzzle to be found, half a metre ahead of the weapon serves, so the flash and tracer
    // have a place to start.
    return transform().position() + transform().forward() * 0.5f;
}

// Tries the assigned transform, then a child named Muzzle, then a model socket. An empty result
// lets muzzlePosition choose its own fallback and makes fireAimedShot leave out the tracer.
std::optional<glm::vec3> Weapon::ownMuzzle() const {
    if (const Transform* given = muzzle.get()) return given->position();
    if (const Transform* child = transform().find("Muzzle")) return child->position();
    for (const ModelRenderer* model : gameObject().getComponentsInChildren<ModelRenderer>(true))
        if (const Transform* socket = model->socket("muzzle")) return socket->position();
    return std::nullopt;
}

void Weapon::awake() { rest_ = transform().localPosition(); }

// Taking the later time keeps a pending wait: enabled at 10 with nextShot_ at 12, the weapon still
// waits until 12. Putting it away and drawing it again therefore gains no early shot.
void Weapon::onEnable() { nextShot_ = std::max(nextShot_, time().time); }

void Weapon::reload() {
    // Refused while a reload is running, for melee weapons, with a full magazine or with an empty
    // reserve.
    if (reloading() || weaponClass == WeaponClass::Melee || ammo >= magazineSize || reserveAmmo <= 0) return;
    // Only the end time is set here; the rounds move in update when it is reached. Until then
    // ready refuses to fire.
    reloadEnds_ = time().time + reloadTime;
}

bool Weapon::fire() {
    if (!ready()) return false;
    if (weaponClass != WeaponClass::Melee && ammo <= 0) {
        // Pulling the trigger on an empty magazine starts the reload in place of a shot.
        reload();
        return false;
    }
    const bool thrown = weaponClass == WeaponClass::Bow || weaponClass == WeaponClass::Grenade;
    // Bows and grenades launch an object instead of casting a ray, so even under a brain they take
    // the switch below.
    if (aimedByBrain() && !thrown) {
        GameObject* holder = owner();
        if (const auto aim = holder ? aimOf(*holder) : std::nullopt) fireAimedShot(*this, *aim, lastShot_);
        if (weaponClass != WeaponClass::Melee) spendRound();
        nextShot_ = time().time + fireRate;
        return true;
    }
    switch (weaponClass) {
        case WeaponClass::Melee: strike(); break;
        case WeaponClass::Bow: loose(); break;
        case WeaponClass::Grenade: {
            WeaponInventory* rig = inventory();
            // A refused throw returns before nextShot_ is set, so it costs no waiting time.
            if (!rig || !rig->throwGrenade()) return false;
            break;
        }
        default: shoot(); break;
    }
    nextShot_ = time().time + fireRate;
    return true;
}

void Weapon::shoot() {
    GameObject* body = owner();
    const auto aim = body ? aimOf(*body) : std::nullopt;
    const PhysicsWorld* physics = world().service<PhysicsWorld>();
    WeaponInventory* rig = inventory();
    if (!aim || !physics) return;
    WeaponEffects* effects = rig ? rig->effects() : nullptr;
    // The ray starts at the aim's origin, with the eyes eyeDistance further along it. Adding that
    // distance keeps the range measured from the eyes: range 100 with the origin 3 m behind them
    // casts 103 m.
    const float reach = range + aim->eyeDistance;
    const float degrees = currentSpread();
    const glm::vec3 muzzle = muzzlePosition();
    spawnEffect(world(), "muzzle_flash", muzzle, aim->direction);
    // A pellet count of 0 or less still fires one ray.
    for (int i = 0; i < std::max(1, pellets); ++i) {
        const glm::vec3 direction = scatter(aim->direction, degrees, world().random());
        const auto hits = physics->raycastAll(aim->origin, direction, reach, playerShotLayers(), QueryTriggerInteraction::Ignore);
        const RaycastHit* hit = countedHit(hits);
        const glm::vec3 end = hit ? hit->point : aim->origin + direction * reach;
        // The ray runs from the aim's origin but the tracer from the muzzle, so its direction is
        // recomputed to end at the same point.
        if (effects) effects->Tracer(end - muzzle, muzzle, -3, 0, true);
        if (!hit) continue;
        // Each pellet that hits deals the weapon's full damage: 8 pellets at damage 10 can add up
        // to 80.
        deliverHit(*hit, hurtAlong(*this, body, aim->origin, direction, pellets > 1 ? MeansOfDeath::Pellet : MeansOfDeath::Shot));
        if (effects) effects->Impact(hit->collider.get(), hit->point, false, false, hit->normal);
    }
    // Spent once after the loop, so a shell uses one round however many pellets it holds.
    spendRound();
    kickAndSound();
}

void Weapon::strike() {
    GameObject* body = owner();
    const auto aim = body ? aimOf(*body) : std::nullopt;
    const PhysicsWorld* physics = world().service<PhysicsWorld>();
    if (!aim || !physics) return;
    // The swing starts at the eyes and not at the aim's origin, so meleeReach is not used up by
    // the distance between them.
    const glm::vec3 from = aim->origin + aim->direction * aim->eyeDistance;
    const auto hit = physics->sphereCast(from, kMeleeRadius, aim->direction, meleeReach, playerShotLayers(),
                                         QueryTriggerInteraction::Ignore);
    if (hit) {
        deliverHit(*hit, hurtAlong(*this, body, from, aim->direction, MeansOfDeath::Melee));
        if (WeaponInventory* rig = inventory(); rig && rig->effects())
            rig->effects()->Impact(hit->collider.get(), hit->point, false, true, hit->normal);
    }
    // A swing that meets nothing still kicks and sounds.
    kickAndSound();
}

void Weapon::loose() {
    GameObject* body = owner();
    const auto aim = body ? aimOf(*body) : std::nullopt;
    if (!aim) return;
    // Starting 0.4 m past the eyes puts the arrow ahead of the fighter who looses it.
    const glm::vec3 from = aim->origin + aim->direction * (aim->eyeDistance + 0.4f);
    const glm::vec3 direction = scatter(aim->direction, currentSpread(), world().random());
    GameObject& arrow = spawnProjectile(world(), projectile, "Arrow", from);
    arrow.transform().lookAt(from + direction);
    Arrow& flight = arrow.addComponent<Arrow>();
    flight.velocity = direction * projectileSpeed;
    flight.hit = hurtAlong(*this, body, from, direction, MeansOfDeath::Arrow);
    // The arrow becomes what dealt the hurt, while the attacker remains the fighter.
    flight.hit.inflictor = &arrow.transform();
    flight.range = range;
    spendRound();
    kickAndSound();
}

void Weapon::kickAndSound() {
    GameObject* body = owner();
    if (!body) return;
    // Recoil scales both parts: a recoil of 2 kicks up by 2 degrees and sideways by at most 0.7
    // either way.
    if (auto* look = body->getComponent<SmoothLook>())
        look->kick(recoil, world().random().range(-0.35f, 0.35f) * recoil);
    if (auto* source = gameObject().getComponentInParent<AudioSource>(); source && !fireSound.empty())
        source->playOneShot(fireSound);
    // Separate from the audible sound: a noiseReach of 0 still plays fireSound but announces
    // nothing to listeners.
    if (noiseReach > 0) ShooterEvents::of(world()).noises.invoke(body->transform().position(), noiseReach, &body->transform());
}

void Weapon::update() {
    if (reloadEnds_ > 0 && time().time >= reloadEnds_) {
        // The smallest of the three limits wins: with 12 of 30 rounds loaded, a reloadAmount of 30
        // and 10 in reserve, 10 move and the magazine holds 22. The max below stops a magazine
        // filled beyond its size from giving rounds back.
        const int moved = std::min({reloadAmount, magazineSize - ammo, reserveAmmo});
        ammo += std::max(0, moved);
        reserveAmmo -= std::max(0, moved);
        reloadEnds_ = 0;
    }
    // Called after the reload is settled, so a trigger held at that moment can fire the new rounds
    // in the same frame if the weapon is automatic.
    followTrigger();
}

void Weapon::followTrigger() {
    WeaponInventory* rig = inventory();
    FighterCommand* input = controls();
    GameObject* body = owner();
    const FPSPlayer* vitals = body ? body->getComponent<FPSPlayer>() : nullptr;
    // A dead or restarting player, or a rig in the middle of a switch, cannot use the weapon; the
    // zoom is then also reset to 0.
    const bool usable = rig && input && !rig->switching() && !(vitals && (vitals->dead() || vitals->restarting));
    // Only a fighter that aims with a view has one to narrow.
    if (CameraControl* view = body && input && !input->aimAtPoint ? CameraControl::following(*body) : nullptr)
        view->zoomFieldOfView = usable && input->zoomHold && weaponClass != WeaponClass::Melee ? zoomFieldOfView : 0;
    const bool held = usable && input->fireHold;
    const bool pressed = held && !triggerWasHeld_;
    // Stored before the early return, so an unusable weapon records the trigger as released. Fire
    // held throughout a switch then counts as a new press once the switch ends.
    triggerWasHeld_ = held;
    if (!usable) return;
    // Handled before firing, so when both are pressed in one frame a reload that starts blocks the
    // shot.
    if (input->reloadPress) reload();
    const bool melee = weaponClass == WeaponClass::Melee && input->meleePress;
    if ((automatic ? held : pressed) || melee) fire();
}

}  // namespace quarn::shooter
