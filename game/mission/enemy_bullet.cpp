/*
 * Deals an enemy projectile's damage by two routes that share damageBullet and hurt. start casts
 * one ray along the flight and hurts the player at once if the object hit carries the player
 * component; a later trigger contact hurts the player and destroys the projectile. damageBullet
 * must be set before start for the ray to carry it.
 */
#include "game/mission/enemy_bullet.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/reflection.h"
#include "kits/shooter/player/fps_player.h"

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectComponent<EnemyBullet>("EnemyBullet")
        .field("rigidBody", &EnemyBullet::rigidBody)
        .field("damageBullet", &EnemyBullet::damageBullet)
        .field("myTransform", &EnemyBullet::myTransform)
        .method("SetDamageBullet", &EnemyBullet::SetDamageBullet);
    return true;
}();
}  // namespace

// The length test keeps normalize away from a zero vector, whose division would yield NaN
// components.
glm::vec3 EnemyBullet::flightDirection() const {
    // A body at rest has no direction of flight: the projectile's facing stands in for it.
    if (Rigidbody* body = rigidBody.get())
        if (const glm::vec3 v = body->velocity(); glm::length(v) > 1e-4f) return glm::normalize(v);
    return transform().forward();
}

void EnemyBullet::start() {
    myTransform = &transform();
    rigidBody = gameObject().getComponent<Rigidbody>();
    auto* physics = world().service<PhysicsWorld>();
    if (!physics) return;
    // The projectile's own trigger is not something it can hit.
    const auto hit = physics->raycast(transform().position(), flightDirection(), kRayLength, kAllLayers,
                                      QueryTriggerInteraction::Ignore);
    if (!hit || !hit->object) return;
    if (auto* player = hit->object->getComponent<shooter::FPSPlayer>()) player->ApplyDamage(hurt(hit->point));
}

shooter::DamageInfo EnemyBullet::hurt(glm::vec3 point) {
    shooter::DamageInfo shot;
    shot.amount = static_cast<float>(damageBullet);
    // Points at the projectile itself, which a contact hit destroys right afterwards, so a
    // receiver should not hold on to it.
    shot.inflictor = &transform();
    shot.origin = transform().position();
    shot.point = point;
    shot.direction = flightDirection();
    return shot;
}

void EnemyBullet::onTriggerEnter(Collider& other) {
    auto* player = other.gameObject().getComponent<shooter::FPSPlayer>();
    // The destroying check keeps a second contact from hurting the player again once the
    // projectile is marked to go.
    if (!player || gameObject().destroying()) return;
    player->ApplyDamage(hurt(transform().position()));
    world().destroy(gameObject());
}

}  // namespace quarn::game
