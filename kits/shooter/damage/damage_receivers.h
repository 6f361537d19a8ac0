#pragma once
// The ways a hit reaches what it hit. Each is a small interface that a component on the hit
// collider's object implements; a shooter looks it up there and skips it when absent.
#include "engine/core/game_object.h"

#include <glm/glm.hpp>

#include <string>

namespace quarn {
class Rigidbody;
}

namespace quarn::shooter {

// The player's body: lowers its hit points and remembers where the hurt came from.
class PlayerDamageReceiver {
public:
    virtual ~PlayerDamageReceiver() = default;
    virtual void ApplyDamage(float amount, Transform* attacker, bool isMelee) = 0;
};

// The collider that follows the player's lean: passes the hurt, and who dealt it, on to the body.
class LeanDamageReceiver {
public:
    virtual ~LeanDamageReceiver() = default;
    virtual void ApplyDamage(float amount, Transform* attacker) = 0;
};

// Who dealt a hit to a character, and with what.
struct CharacterHit {
    bool headShot = false;
    float amount = 0;
    glm::vec3 direction{0};          // zero when the attack has no direction
    glm::vec3 attackerPosition{0};
    Transform* attacker = nullptr;
    bool byPlayer = false;
    bool explosion = false;
    Rigidbody* hitBody = nullptr;    // the body part hit, when the hit pushes it
    float bodyForce = 0;
    std::string weapon;              // the weapon's name, when the player fired it
};

// A non-player character as a whole.
class CharacterDamageReceiver {
public:
    virtual ~CharacterDamageReceiver() = default;
    virtual void ApplyDamage(const CharacterHit& hit) = 0;
};

// One body part of a non-player character (its head, say): passes the hit on with its own flag.
class LocationDamageReceiver {
public:
    virtual ~LocationDamageReceiver() = default;
    virtual void ApplyDamage(const CharacterHit& hit) = 0;
};

// World objects hurt by an amount: falling fruit, breakables, explosives.
class FallingFruitReceiver {
public:
    virtual ~FallingFruitReceiver() = default;
    virtual void ApplyDamage(float amount) = 0;
};
class BreakableReceiver {
public:
    virtual ~BreakableReceiver() = default;
    virtual void ApplyDamage(float amount) = 0;
};
class ExplosiveReceiver {
public:
    virtual ~ExplosiveReceiver() = default;
    virtual void ApplyDamage(float amount) = 0;
};
// A mine goes off on any hit.
class MineReceiver {
public:
    virtual ~MineReceiver() = default;
    virtual void Detonate() = 0;
};

}  // namespace quarn::shooter
