#pragma once
// One hurt, as every source of damage hands it over (a shot, a pellet, an arrow, a grenade, an
// exploding barrel, a tank shell, a mine, a blow), and the one interface that takes it. A receiver
// sits on the object of the collider that was hit; body parts pass the hurt on to their body.
#include "engine/core/game_object.h"
#include "kits/shooter/weapons/weapon_name.h"

#include <glm/glm.hpp>

namespace quarn {
class Rigidbody;
}

namespace quarn::shooter {

// How a hurt was dealt. A death reports it, together with the weapon, instead of any text.
// Zone: the safe zone of a match closing in on whoever stands outside it.
enum class MeansOfDeath { Shot, Pellet, Arrow, Melee, Grenade, Blast, Shell, Mine, Zone };

constexpr bool isExplosion(MeansOfDeath means) {
    return means == MeansOfDeath::Grenade || means == MeansOfDeath::Blast || means == MeansOfDeath::Shell ||
           means == MeansOfDeath::Mine;
}

struct DamageInfo {
    float amount = 0;
    Transform* attacker = nullptr;   // the fighter who dealt it, when one did
    Transform* inflictor = nullptr;  // what dealt it: the bullet, grenade, barrel, shell or mine; else the attacker
    glm::vec3 origin{0};             // where it came from: the shooter's position, the blast's centre
    glm::vec3 point{0};              // where it struck
    glm::vec3 direction{0};          // unit, the way it travelled; zero when it has none
    MeansOfDeath means = MeansOfDeath::Shot;
    WeaponName weapon = WeaponName::Unarmed;  // the weapon that dealt it, when a weapon did
    bool byPlayer = false;
    bool headShot = false;            // set by the body part that took it
    Rigidbody* hitBody = nullptr;     // the body struck, which the hit pushes
    float bodyForce = 0;              // that push, as an impulse along the direction

    bool melee() const { return means == MeansOfDeath::Melee; }
    bool explosion() const { return isExplosion(means); }
    // Whom the hurt is blamed on: the attacker, else what dealt it.
    Transform* dealer() const { return attacker ? attacker : inflictor; }
    // What the one hurt sees coming at it: what dealt it, else the attacker.
    Transform* seenComing() const { return inflictor ? inflictor : attacker; }
    // Where the hurt seems to come from to the one hurt: its dealer, else its origin.
    glm::vec3 source() const { return dealer() ? dealer()->position() : origin; }
};

class DamageReceiver {
public:
    virtual ~DamageReceiver() = default;
    virtual void ApplyDamage(const DamageInfo& damage) = 0;
    // The receiver of the whole body this one belongs to (a head's character, the lean collider's
    // player); a receiver that is a body of its own answers itself. Radius damage hurts bodies once.
    virtual DamageReceiver& body() { return *this; }
    bool isBodyPart() { return &body() != this; }
};

}  // namespace quarn::shooter
