/*
 * Looks for the player at intervals but turns and fires in update, every frame while the last look
 * succeeded. think sets the target and the aiming flag; turnTowardsTarget and fire then read the
 * target's current position, so the gun follows a moving player between looks. Shells are raycasts
 * that land in the same frame. Their damage lives in a service of the world, not in the tank.
 */
#include "kits/shooter/world/tank_turret.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/model/model_renderer.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/reflection.h"
#include "kits/shooter/damage/deliver_damage.h"
#include "kits/shooter/npc/npc_manager.h"
#include "kits/shooter/npc/sight.h"
#include "kits/shooter/npc/think_stagger.h"
#include "kits/shooter/shooter_events.h"
#include "kits/shooter/weapons/effect_spawn.h"

#include <cmath>

namespace quarn::shooter {

namespace {

constexpr float kPlayerChest = 1.2f;  // above the player's feet: where shells are aimed
constexpr float kNoiseReach = 60;

const bool registered = [] {
    reflectComponent<TankTurret>("TankTurret")
        .field("attackRange", &TankTurret::attackRange)
        .field("turnSpeed", &TankTurret::turnSpeed)
        .field("fireInterval", &TankTurret::fireInterval)
        .field("aimTolerance", &TankTurret::aimTolerance)
        .field("thinkInterval", &TankTurret::thinkInterval)
        .field("searchLayers", &TankTurret::searchLayers)
        .field("sound", &TankTurret::sound)
        .field("turret", &TankTurret::turret)
        .field("muzzle", &TankTurret::muzzle);
    return true;
}();

// Zero along +Z and 90 along +X; the height difference is ignored.
float yawOf(glm::vec3 direction) { return glm::degrees(std::atan2(direction.x, direction.z)); }

// Brings an angle into [-180, 180), so the gun takes the short way round: 270 becomes -90, and
// -190 becomes 170. fmod keeps the sign of its input, hence the extra 360 for negatives.
float wrapDegrees(float angle) {
    angle = std::fmod(angle + 180.0f, 360.0f);
    return (angle < 0 ? angle + 360.0f : angle) - 180.0f;
}

void hurtWithShell(const RaycastHit& hit, float amount, Transform& tank, glm::vec3 direction) {
    DamageInfo shell;
    shell.amount = amount;
    shell.attacker = shell.inflictor = &tank;
    shell.origin = tank.position();
    shell.point = hit.point;
    shell.direction = direction;
    shell.means = MeansOfDeath::Shell;
    deliverDamage(*hit.object, shell);
}

}  // namespace

Transform& TankTurret::turretTransform() const {
    Transform* t = turret.get();
    return t ? *t : transform();
}

glm::vec3 TankTurret::muzzlePosition() const {
    Transform* m = muzzle.get();
    return m ? m->position() : turretTransform().position();
}

namespace {
struct ShellDamage {
    int damage = 10;
};
}  // namespace

// The service is added on first use. The result is a reference into it, so assigning through it
// changes the shells of all tanks in that world.
int& TankTurret::bulletDamage(World& world) {
    auto* shells = world.service<ShellDamage>();
    return (shells ? *shells : world.addService<ShellDamage>()).damage;
}

void TankTurret::applyTuning(const EnemyStatsTable& rows) {
    const EnemyStats& tank = rows[EnemyType::Tank];
    takeStat(attackRange, tank.attackRange);
    // The fraction is dropped: 12.7 becomes 12. A missing value leaves the shared damage alone.
    if (tank.damage) bulletDamage(world()) = static_cast<int>(*tank.damage);
}

void TankTurret::awake() {
    if (const EnemyStatsTable* rows = EnemyTuning::in(world())) applyTuning(*rows);
}

void TankTurret::onEnable() {
    // A tank drawn from a model turns the model's own turret and fires from its muzzle.
    if (auto* model = gameObject().getComponent<ModelRenderer>()) {
        // Only empty references are filled, so a turret or muzzle set beforehand is kept.
        if (!turret) turret = model->part("turret");
        if (!muzzle) muzzle = model->socket("muzzle") ? model->socket("muzzle") : model->part("muzzle");
    }
    // The stagger spreads the first looks, so tanks enabled together need not all cast rays in one
    // frame.
    nextThink_ = time().time + thinkInterval * ThinkStagger::of(world()).next(gameObject());
}

void TankTurret::update() {
    if (time().time >= nextThink_) think();
    if (!aiming_) return;
    // Turning comes first in the condition, so the gun keeps tracking while it reloads.
    if (turnTowardsTarget() && time().time - lastShot_ >= fireInterval) fire();
}

void TankTurret::think() {
    // Counts from the due time, not from now, to keep the stagger: a look due at 1.00 that runs at
    // 1.01 is followed by one at 1.25. After a long stall the missed looks are dropped.
    nextThink_ = std::max(nextThink_ + thinkInterval, time().time);
    NpcManager* manager = NpcManager::of(world());
    Transform* body = manager ? manager->player().body : findPlayer(world()).body;
    // Cleared up front, so each early return below leaves the gun idle.
    aiming_ = false;
    target_ = body;
    if (!body) return;
    const glm::vec3 chest = body->position() + glm::vec3(0, kPlayerChest, 0);
    if (glm::distance(muzzlePosition(), chest) > attackRange) return;
    const SightSettings sight{attackRange, 360, attackRange, static_cast<LayerMask>(searchLayers)};
    const SightResult seen = look(world(), transform(), muzzlePosition(), *body, chest, sight);
    // No ray was available, so nothing is known yet; the look is repeated at the next update
    // instead of a full interval later.
    if (seen == SightResult::NoRayLeft) nextThink_ = time().time;
    aiming_ = seen == SightResult::Seen;
}

bool TankTurret::turnTowardsTarget() {
    Transform* body = target_.get();
    if (!body) return false;
    Transform& gun = turretTransform();
    const float wanted = yawOf(body->position() - gun.position());
    const float current = yawOf(gun.forward());
    const float off = wrapDegrees(wanted - current);
    const float step = turnSpeed * time().deltaTime;
    // At 45 degrees per second and a 0.02 second frame the step is 0.9: an offset of -10 turns by
    // -0.9, while one of 0.5 is closed exactly, without overshoot.
    const float turn = std::abs(off) <= step ? off : std::copysign(step, off);
    gun.rotate({0, turn, 0}, true);
    return std::abs(off - turn) <= aimTolerance;
}

void TankTurret::fire() {
    Transform* body = target_.get();
    auto* physics = world().service<PhysicsWorld>();
    if (!body || !physics) return;
    // Set after the checks above, so a call that cannot fire does not cost a reload.
    lastShot_ = time().time;
    ++shellsFired_;
    const glm::vec3 from = muzzlePosition();
    const glm::vec3 to = body->position() + glm::vec3(0, kPlayerChest, 0);
    const float length = glm::distance(from, to);
    // The floor avoids dividing by zero when the muzzle is at the aim point.
    const glm::vec3 direction = (to - from) / std::max(length, 1e-4f);
    // Reaches one unit beyond the aim point, so a surface lying just behind it can still be hit.
    const auto hits = physics->raycastAll(from, direction, length + 1, static_cast<LayerMask>(searchLayers),
                                          QueryTriggerInteraction::Ignore);
    spawnEffect(world(), "muzzle_flash", from, direction);
    if (const RaycastHit* hit = firstHitPast(hits, transform()); hit && hit->object) {
        spawnEffect(world(), "impact_dust", hit->point, hit->normal);
        hurtWithShell(*hit, static_cast<float>(bulletDamage(world())), transform(), direction);
    }
    if (auto* source = gameObject().getComponent<AudioSource>()) source->playOneShot(sound);
    ShooterEvents::of(world()).noises.invoke(from, kNoiseReach, &transform());
}

}  // namespace quarn::shooter
