#pragma once
// The shooter kit's announcements to whoever plays the fight: deaths, the player's hits and hurts,
// destroyed vehicles, detonations, noises and the crosshair's usable item. The game subscribes at its creation; the
// kit never knows who listens. One per world, made on first use.
#include "engine/core/event.h"
#include "engine/core/world.h"
#include "kits/shooter/damage/damage_info.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace quarn::shooter {

// One character's death, reported once however many hits landed in its last frame.
struct DeathReport {
    bool killedByPlayer = false;
    Transform* victim = nullptr;
    bool headShot = false;
    std::string attackerName;
    std::string victimName;
    MeansOfDeath means = MeansOfDeath::Shot;
    WeaponName weapon = WeaponName::Unarmed;  // what the killing hurt was dealt with, when a weapon dealt it
};

// A hit of the player's that hurt a living character (walls and the dead do not count).
struct PlayerHitReport {
    Transform* victim = nullptr;
    bool headShot = false;
    bool killed = false;  // this hit took the character's last hit points
    float amount = 0;
};

// The player was hurt, and by whom when that is known.
struct PlayerHurtReport {
    Transform* player = nullptr;
    float amount = 0;
    bool attackerKnown = false;
    glm::vec3 attackerPosition{0};
    bool melee = false;
};

class ShooterEvents {
public:
    static ShooterEvents& of(World& world) {
        if (auto* existing = world.service<ShooterEvents>()) return *existing;
        return world.addService<ShooterEvents>();
    }

    Event<const DeathReport&> deaths;
    // Each hit of the player's on a living character, as it lands.
    Event<const PlayerHitReport&> playerHit;
    // Each hurt the player takes while alive.
    Event<const PlayerHurtReport&> playerHurt;
    // An explosive that carried a vehicle with it went off (the vehicle's root object).
    Event<GameObject&> vehicleDestroyed;
    // Any explosion: where, how far it reaches, and what went off.
    Event<glm::vec3, float, GameObject&> detonations;
    // A sound that characters within its reach can hear (shots, footsteps, explosions).
    Event<glm::vec3, float, Transform*> noises;
    // The player's hit points fell to 0 or below: once per life, however many hits land together.
    Event<Transform&> playerDied;
    // The crosshair came to rest on a usable item (true) or left it (false).
    Event<bool, GameObject*> usableItemChanged;

    // Names for characters; the game sets it, the kit falls back to a plain name.
    std::function<std::string()> nameProvider;
    std::string nextName() { return nameProvider ? nameProvider() : std::string("Soldier"); }
};

}  // namespace quarn::shooter
